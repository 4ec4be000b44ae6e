import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A bordered push button in the small control size.
Button {
    id: control
    font: Theme.caption
    padding: 4
    leftPadding: 8
    rightPadding: 8
    background: Rectangle {
        implicitHeight: 20
        radius: 5
        color: control.down ? Theme.alpha(Theme.primary, 0.12) : Theme.controlBackground
        border.color: Theme.separator
    }
    contentItem: Label {
        text: control.text
        font: control.font
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
