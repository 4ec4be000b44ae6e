import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Tovani.Ui

// The big round start/stop button: a disc that glows in the accent colour while a session
// runs, with a ring pulsing out of it while it is active. Only the circle takes clicks.
PressScaleButtonStyle {
    id: button
    // Session.StateKind: active 0, inactive 1, paused 2.
    property int stateKind: 1
    readonly property bool isActive: stateKind === 0
    readonly property bool isInactive: stateKind === 1
    readonly property real side: 104
    // Whether the ring is pulsing now.
    readonly property bool pulsing: pulse.running

    implicitWidth: side
    implicitHeight: side
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - button.side / 2, dy = point.y - button.side / 2
            return dx * dx + dy * dy <= button.side * button.side / 4
        }
    }

    readonly property string toolTipText: isInactive ? qsTr("Start Tovani") : qsTr("Stop Tovani")
    ToolTip.visible: hovered
    ToolTip.delay: 700
    ToolTip.text: toolTipText
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing {
        radius: width / 2 + 4
        gap: 4
    }

    contentItem: Item {
        implicitWidth: button.side
        implicitHeight: button.side

        SoftShadow {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 6
            width: button.side + 2 * radius
            height: button.side + 2 * radius
            radius: 16
            color: Theme.alpha(Theme.accent, 0.4)
            opacity: button.isInactive ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Theme.duration(400); easing.type: Easing.OutCubic } }
        }

        // While active: a ring grows out of the disc's edge to 1.28 times its size, fading, over
        // two seconds with an ease-out curve, again and again. Stepped by a timer at 12 frames a
        // second rather than animated at the display's rate: the slow, faint ring looks the same
        // and the software renderer draws a fifth of the frames.
        Rectangle {
            id: ring
            property real phase: 0
            readonly property real eased: 1 - (1 - phase) * (1 - phase)
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.accent, 0.5)
            visible: button.isActive && !Theme.reduceMotion
            scale: 1 + 0.28 * eased
            opacity: 0.9 * (1 - eased)
            onVisibleChanged: phase = 0
            Timer {
                id: pulse
                interval: 1000 / 12
                repeat: true
                running: ring.visible && Theme.onScreen(ring.Window.visibility)
                onTriggered: ring.phase = (ring.phase + interval / 2000) % 1
            }
        }

        // The disc: flat and faint when inactive, the accent gradient when active, the same
        // gradient dimmed when paused.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.alpha(Theme.primary, 0.06)
            border.width: 1
            border.color: Theme.alpha(Theme.primary, 0.08)
            opacity: button.isInactive ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.duration(400); easing.type: Easing.OutCubic } }
        }
        Shape {
            anchors.fill: parent
            // Rasterised once into a layer: the ring and the figures redraw over it many times.
            layer.enabled: true
            opacity: button.isInactive ? 0 : button.isActive ? 1 : 0.55
            Behavior on opacity { NumberAnimation { duration: Theme.duration(400); easing.type: Easing.OutCubic } }
            ShapePath {
                strokeColor: "transparent"
                fillGradient: LinearGradient {
                    x1: 0; y1: 0
                    x2: button.side; y2: button.side
                    GradientStop { position: 0; color: Theme.accent }
                    GradientStop { position: 1; color: Theme.accentDeep }
                }
                PathAngleArc {
                    centerX: button.side / 2
                    centerY: button.side / 2
                    radiusX: button.side / 2
                    radiusY: button.side / 2
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }

        Image {
            anchors.centerIn: parent
            source: Theme.symbol("power", button.isInactive ? Theme.secondary : "#ffffff")
            sourceSize: Qt.size(40, 40)
            Accessible.ignored: true
        }
    }
}
