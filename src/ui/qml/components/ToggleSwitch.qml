import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// An on/off switch: the accent track when on, a white knob; `small` for the small control size.
// The label, when there is one, follows the switch.
Switch {
    id: control
    property bool small: false
    readonly property real trackWidth: small ? 26 : 32
    readonly property real trackHeight: small ? 15 : 19

    // Qt's own press and toggle flip `checked` without `toggled`: done as a click does it.
    Accessible.onPressAction: { toggle(); toggled() }
    Accessible.onToggleAction: { toggle(); toggled() }
    font: small ? Theme.callout : Theme.body
    spacing: 8
    padding: 0

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: control.trackWidth
        implicitHeight: control.trackHeight
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.alpha(Theme.primary, 0.16)
        opacity: control.enabled ? 1 : 0.45
        Behavior on color { ColorAnimation { duration: Theme.duration(150) } }

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "#ffffff"
            border.color: Theme.alpha("#000000", 0.12)
            Behavior on x { NumberAnimation { duration: Theme.duration(150); easing.type: Easing.InOutQuad } }
        }
    }
    contentItem: Label {
        leftPadding: control.text !== "" ? control.indicator.width + control.spacing : control.indicator.width
        text: control.text
        font: control.font
        color: control.enabled ? Theme.primary : Theme.secondary
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    FocusRing {
        target: control.indicator
        radius: height / 2
    }
}
