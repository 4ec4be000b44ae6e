import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A compact slider: a thin track filled in the accent colour up to a small round knob.
Slider {
    id: control
    implicitHeight: 20

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: Theme.alpha(Theme.primary, 0.14)
        // Filled from where the slider starts: the right in a right-to-left language.
        Rectangle {
            anchors.left: parent.left
            width: control.position * parent.width
            height: parent.height
            radius: 2
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 8
        color: "#ffffff"
        border.color: Theme.alpha("#000000", 0.18)
    }
    FocusRing {
        target: control.handle
        radius: height / 2
    }
}
