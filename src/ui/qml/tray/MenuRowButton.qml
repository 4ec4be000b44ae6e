import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A row of the tray's popups: a symbol, the title and a shortcut shown as text, on the desktop's
// highlight colour while the pointer is over it. The owner's onClicked is its action.
AbstractButton {
    id: row
    property string title
    property string symbol
    property string shortcut
    // Drawn as if hovered: the row a menu's keyboard selection is on.
    property bool highlighted: false
    readonly property bool hovering: hovered
    readonly property bool lit: hovering || highlighted

    Layout.fillWidth: true
    hoverEnabled: true
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5

    Accessible.role: Accessible.MenuItem
    Accessible.name: title
    Accessible.description: shortcut
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing { radius: 6 }

    background: ContinuousRectangle {
        radius: 6
        color: row.lit ? Theme.highlight : "transparent"
    }
    contentItem: RowLayout {
        spacing: 8
        Item {
            visible: row.symbol !== ""
            implicitWidth: 16
            implicitHeight: 16
            Image {
                anchors.centerIn: parent
                source: row.symbol !== "" ? Theme.symbol(row.symbol, row.lit ? "#ffffff" : Theme.secondary) : ""
                sourceSize: Qt.size(15, 15)
                Accessible.ignored: true
            }
        }
        Label {
            text: row.title
            font: Theme.body
            color: row.lit ? "#ffffff" : Theme.primary
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
        Label {
            objectName: "shortcutText"
            visible: row.shortcut !== ""
            text: row.shortcut
            font: Theme.body
            color: row.lit ? Qt.rgba(1, 1, 1, 0.8) : Theme.secondary
            Accessible.ignored: true
        }
    }
}
