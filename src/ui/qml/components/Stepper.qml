import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A value changed in steps by a pair of small arrows, optionally after a label. It shows
// `value` and asks for a new one through `stepped`; the owner decides what is stored.
RowLayout {
    id: stepper
    property int value
    property int from: 0
    property int to: 100
    property int stepSize: 1
    property string label
    property string accessibleName: label
    property font font: Theme.callout
    signal stepped(int value)

    spacing: 4
    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibleName

    function step(direction) {
        const next = Math.max(from, Math.min(to, value + direction * stepSize))
        if (next !== value)
            stepped(next)
    }

    Label {
        visible: stepper.label !== ""
        text: stepper.label
        font: stepper.font
        color: stepper.enabled ? Theme.primary : Theme.secondary
    }

    Rectangle {
        implicitWidth: 15
        implicitHeight: 22
        radius: 4
        color: Theme.controlBackground
        border.color: Theme.separator
        border.width: 1
        opacity: stepper.enabled ? 1 : 0.5

        Column {
            anchors.fill: parent
            Repeater {
                model: [1, -1]
                delegate: AbstractButton {
                    required property int modelData
                    width: parent.width
                    height: parent.height / 2
                    enabled: modelData > 0 ? stepper.value < stepper.to : stepper.value > stepper.from
                    autoRepeat: true
                    Accessible.name: modelData > 0 ? "Increment" : "Decrement"
                    onClicked: stepper.step(modelData)
                    contentItem: Canvas {
                        id: arrow
                        property color tint: parent.enabled ? Theme.primary : Theme.alpha(Theme.secondary, 0.6)
                        onTintChanged: requestPaint()
                        onPaint: {
                            const c = getContext("2d")
                            c.reset()
                            c.fillStyle = tint
                            const w = width, h = height, up = parent.modelData > 0
                            c.beginPath()
                            c.moveTo(w / 2 - 3, up ? h / 2 + 1.5 : h / 2 - 1.5)
                            c.lineTo(w / 2 + 3, up ? h / 2 + 1.5 : h / 2 - 1.5)
                            c.lineTo(w / 2, up ? h / 2 - 2 : h / 2 + 2)
                            c.closePath()
                            c.fill()
                        }
                    }
                    background: Rectangle {
                        color: parent.pressed ? Theme.alpha(Theme.primary, 0.12) : "transparent"
                        radius: 3
                    }
                }
            }
        }
    }
}
