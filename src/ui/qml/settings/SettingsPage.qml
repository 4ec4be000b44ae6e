import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The frame of one settings tab: its sections in a scrolling column, and `appeared` each time
// the tab comes on screen (picked in the tab bar, or its window shown again).
FocusScrollView {
    id: page
    default property alias content: column.data
    readonly property bool isShown: visible && Window.window !== null && Window.window.visible
    signal appeared()

    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    onIsShownChanged: if (isShown) appeared()
    Component.onCompleted: if (isShown) appeared()

    Item {
        width: page.availableWidth
        implicitHeight: column.implicitHeight + 40

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 18
        }
    }
}
