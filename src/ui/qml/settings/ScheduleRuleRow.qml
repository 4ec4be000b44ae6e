import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// One schedule window: on or off, from and to, delete, and its days below. Dimmed while off.
// Every change goes to the schedule's list, which stores it at once.
FormRow {
    id: row
    required property string ruleId
    required property bool isEnabled
    required property var weekdays
    required property int startMinutes
    required property int endMinutes
    // The week's order of the chips; the user's own unless a test gives another.
    property var days: Catalog.weekdays()

    objectName: "rule:" + ruleId
    opacity: isEnabled ? 1 : 0.55

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ToggleSwitch {
                objectName: "ruleEnabled"
                small: true
                checked: row.isEnabled
                //: The switch that turns one schedule window on or off
                Accessible.name: qsTr("Enabled")
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => row.isEnabled)
                    ScheduleRules.setEnabled(row.ruleId, wanted)
                }
            }
            TimeField {
                objectName: "from"
                //: The time a schedule window starts
                accessibleName: qsTr("From")
                minutes: row.startMinutes
                onPicked: (minutes) => ScheduleRules.setStartMinutes(row.ruleId, minutes)
            }
            Label {
                //: Between the start and the end time of a schedule window: 9:00 to 17:00
                text: qsTr("to")
                font: Theme.body
                color: Theme.secondary
            }
            TimeField {
                objectName: "to"
                //: The time a schedule window ends
                accessibleName: qsTr("To")
                minutes: row.endMinutes
                onPicked: (minutes) => ScheduleRules.setEndMinutes(row.ruleId, minutes)
            }
            Item {
                Layout.fillWidth: true
            }
            BorderlessButton {
                objectName: "deleteRule"
                symbol: "trash"
                tint: Theme.red
                //: A window is a span of time in the weekly schedule
                readonly property string toolTipText: qsTr("Delete window")
                Accessible.name: toolTipText
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: toolTipText
                onClicked: ScheduleRules.remove(row.ruleId)
            }
        }
        WeekdayPicker {
            objectName: "weekdays"
            days: row.days
            selection: row.weekdays
            onToggled: (weekday) => ScheduleRules.toggleWeekday(row.ruleId, weekday)
        }
    }
}
