import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The options of the selected mode: "Movement" for the pointer nudger, "Smart Mode" for smart
// mode, nothing for the others. Cards swap with a cross-fade while the space follows.
Item {
    id: options
    property string modeKey
    property int springMs

    readonly property Item shown: modeKey === "jiggler" ? movement : modeKey === "smart" ? smart : null
    implicitHeight: shown ? shown.implicitHeight : 0
    // A distance in the locale's digits.
    //: %1 is a distance in pixels
    function pixels(distance) { return qsTr("%1 px").arg(Number(distance).toLocaleString(Qt.locale(), "f", 0)) }
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: options.springMs; easing.type: Easing.OutCubic } }

    SectionCard {
        id: movement
        objectName: "movementCard"
        width: parent.width
        //: The options of the pointer nudger: how often and how far it moves the pointer
        title: qsTr("Movement")
        symbol: "cursorarrow.motionlines"
        opacity: options.shown === movement ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: options.springMs } }

        LabeledRow {
            title: qsTr("Move every")
            IntervalField {
                objectName: "moveEvery"
                accessibleName: qsTr("Move every")
                seconds: AppSettings.intervalSeconds
                lower: 5
                upper: 3600
                onSecondsPicked: (s) => AppSettings.intervalSeconds = s
            }
        }
        LabeledRow {
            //: How far the pointer moves each time
            title: qsTr("Distance")
            TovaniSlider {
                id: distance
                objectName: "distanceSlider"
                implicitWidth: 140
                from: 1
                to: 10
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: AppSettings.moveDistance
                Accessible.name: qsTr("Distance")
                // Whole pixels only; halves round away from zero. Stored on any change, for a
                // screen reader sets the value without `moved`, and bound to the setting again.
                onValueChanged: {
                    if (Math.round(value) !== AppSettings.moveDistance)
                        AppSettings.moveDistance = Math.round(value)
                    value = Qt.binding(() => AppSettings.moveDistance)
                }
            }
            // As wide as the widest distance, so that the slider keeps its length.
            TextMetrics {
                id: widestDistance
                font: Theme.body
                text: options.pixels(10)
            }
            Label {
                objectName: "distanceLabel"
                Layout.preferredWidth: Math.max(40, Math.ceil(widestDistance.advanceWidth))
                horizontalAlignment: Text.AlignRight
                text: options.pixels(AppSettings.moveDistance)
                font: Theme.body
                color: Theme.secondary
            }
        }
        ToggleSwitch {
            text: qsTr("Only move when I'm idle")
            small: true
            checked: AppSettings.onlyWhenIdle
            onToggled: AppSettings.onlyWhenIdle = checked
        }
    }

    SectionCard {
        id: smart
        objectName: "smartCard"
        width: parent.width
        title: qsTr("Smart Mode")
        symbol: "sparkles"
        opacity: options.shown === smart ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: options.springMs } }

        LabeledRow {
            title: qsTr("Engage after idle")
            IntervalField {
                objectName: "engageAfter"
                accessibleName: qsTr("Engage after idle")
                seconds: AppSettings.smartIdleThreshold
                lower: 10
                upper: 3600
                onSecondsPicked: (s) => AppSettings.smartIdleThreshold = s
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Keeps the display and computer awake once you've been inactive this long, "
                       + "and steps back as soon as you return. Choose a time shorter than your "
                       + "display-sleep setting.")
            font: Theme.caption
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
    }
}
