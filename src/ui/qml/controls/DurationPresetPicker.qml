import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The session lengths as chips, and for a custom length its hours and minutes. Shows `preset`
// and `customMinutes`; asks for changes through `presetPicked` and `customMinutesPicked`.
ColumnLayout {
    id: picker
    property int preset
    property int customMinutes
    signal presetPicked(int preset)
    signal customMinutesPicked(int minutes)

    readonly property bool isCustom: Catalog.presetKey(preset) === "custom"
    spacing: picker.isCustom ? 10 : 0

    GridLayout {
        Layout.fillWidth: true
        columns: 4
        columnSpacing: 6
        rowSpacing: 6
        Repeater {
            model: Catalog.presets
            delegate: Chip {
                required property var modelData
                objectName: "preset:" + modelData.key
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                text: modelData.shortTitle
                isSelected: modelData.value === picker.preset
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: modelData.title
                Accessible.name: modelData.title
                onClicked: picker.presetPicked(modelData.value)
            }
        }
    }

    // The custom length slides in from the top edge and fades in.
    Item {
        id: customSlot
        objectName: "customRow"
        Layout.fillWidth: true
        clip: true
        implicitHeight: picker.isCustom ? customRow.implicitHeight : 0
        // Stated, because a layout takes an item's current height for an implicit 0.
        Layout.preferredHeight: implicitHeight
        Behavior on implicitHeight {
            NumberAnimation { duration: Theme.duration(200); easing.type: Easing.InOutQuad }
        }

        RowLayout {
            id: customRow
            y: picker.isCustom ? 0 : -height
            opacity: picker.isCustom ? 1 : 0
            visible: opacity > 0
            spacing: 8
            Behavior on y { NumberAnimation { duration: Theme.duration(200); easing.type: Easing.InOutQuad } }
            Behavior on opacity { NumberAnimation { duration: Theme.duration(200) } }

            Label {
                //: Before the hours and minutes of a custom session length
                text: qsTr("Run for")
                font: Theme.callout
                color: Theme.secondary
            }
            Stepper {
                objectName: "hoursStepper"
                value: ControlRules.hoursOf(picker.customMinutes)
                from: 0
                to: 23
                //: %1 is a number of hours
                label: qsTr("%1 h").arg(value)
                accessibleName: qsTr("Hours")
                onStepped: (hours) => picker.customMinutesPicked(
                               ControlRules.withHours(picker.customMinutes, hours))
            }
            Stepper {
                objectName: "minutesStepper"
                value: ControlRules.minutesOf(picker.customMinutes)
                from: 0
                to: 55
                stepSize: 5
                //: %1 is a number of minutes
                label: qsTr("%1 min").arg(value)
                accessibleName: qsTr("Minutes")
                onStepped: (minutes) => picker.customMinutesPicked(
                               ControlRules.withMinutes(picker.customMinutes, minutes))
            }
        }
    }
}
