import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The tray icon's context menu: the program's commands from their one table, in its order, with
// their shortcuts as text and "Quit Tovani" set apart. Pointer or arrow keys and Return.
Item {
    id: menu
    implicitWidth: Math.max(230, column.implicitWidth + 10)
    implicitHeight: column.implicitHeight + 10
    focus: true

    // Asks the window that holds the menu to close.
    signal closeRequested()
    // Closes the window, then runs the command on a later turn.
    function run(id) {
        closeRequested()
        Qt.callLater(() => AppCommands.trigger(id))
    }

    readonly property var entries: AppCommands.entries
    // The row the keyboard is on; -1 for none.
    property int current: -1

    Keys.onUpPressed: current = current <= 0 ? entries.length - 1 : current - 1
    Keys.onDownPressed: current = (current + 1) % entries.length
    Keys.onReturnPressed: if (current >= 0) run(entries[current].id)
    Keys.onEnterPressed: if (current >= 0) run(entries[current].id)

    ColumnLayout {
        id: column
        x: 5
        y: 5
        width: menu.width - 10
        spacing: 1
        Repeater {
            model: menu.entries
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 1
                Rectangle {
                    visible: entry.modelData.id === Catalog.command("quit") && entry.index > 0
                    Layout.fillWidth: true
                    Layout.topMargin: 3
                    Layout.bottomMargin: 3
                    implicitHeight: 1
                    color: Theme.separator
                }
                MenuRowButton {
                    objectName: "command:" + entry.modelData.title
                    title: entry.modelData.title
                    shortcut: entry.modelData.shortcut
                    highlighted: menu.current === entry.index && !hovering
                    onHoveringChanged: if (hovering) menu.current = entry.index
                    onClicked: menu.run(entry.modelData.id)
                }
            }
        }
    }
}
