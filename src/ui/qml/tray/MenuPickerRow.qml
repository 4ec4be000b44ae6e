import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A quick setting of the status window: its caption, and its pop-up menu at the far end.
RowLayout {
    id: row
    property string title
    property alias choices: picker.choices
    property alias current: picker.current
    readonly property alias picker: picker
    signal picked(var value)

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: row.title
        font: Theme.callout
        color: Theme.secondary
    }
    Item {
        Layout.fillWidth: true
    }
    MenuPicker {
        id: picker
        accessibleName: row.title
        onPicked: (value) => row.picked(value)
    }
}
