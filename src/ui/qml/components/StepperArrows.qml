import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// The pair of small arrows of a stepper: `up` and `down` on a click (repeating while held),
// each only while it can go that way. The stepper itself is what a screen reader steps.
Rectangle {
    id: arrows
    property bool canStepUp: true
    property bool canStepDown: true
    property bool focusShown: false
    signal up()
    signal down()

    implicitWidth: 15
    implicitHeight: 22
    radius: 4
    color: Theme.controlBackground
    border.color: Theme.separator
    border.width: 1
    opacity: enabled ? 1 : 0.5
    Accessible.ignored: true

    FocusRing {
        shown: arrows.focusShown
        radius: 6
    }

    Column {
        anchors.fill: parent
        Repeater {
            model: [1, -1]
            delegate: AbstractButton {
                required property int modelData
                width: parent.width
                height: parent.height / 2
                enabled: modelData > 0 ? arrows.canStepUp : arrows.canStepDown
                autoRepeat: true
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
                onClicked: modelData > 0 ? arrows.up() : arrows.down()
                contentItem: Canvas {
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
