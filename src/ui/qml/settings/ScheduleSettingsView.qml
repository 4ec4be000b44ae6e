import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Schedule tab: the weekly schedule on or off, and its windows, each edited in place.
SettingsPage {
    id: view
    objectName: "scheduleSettings"
    // The week's order of the day chips; the user's own unless a test gives another.
    property var days: Catalog.weekdays()

    FormSection {
        //: A window is a span of time in the weekly schedule
        footer: qsTr("Tovani starts when a window begins and stops at its end, unless you started the "
                     + "session yourself. Overnight windows (e.g. 22:00 – 06:00) are supported.")
        FormToggle {
            objectName: "scheduleEnabled"
            title: qsTr("Activate automatically on a schedule")
            checked: AppSettings.scheduleEnabled
            onToggled: (on) => AppSettings.scheduleEnabled = on
        }
    }

    FormSection {
        objectName: "windowsSection"
        //: The spans of time in the weekly schedule, not windows on the screen
        header: qsTr("Windows")
        enabled: AppSettings.scheduleEnabled
        opacity: enabled ? 1 : 0.5

        FormRow {
            objectName: "noWindows"
            visible: ScheduleRules.count === 0
            Label {
                //: A window is a span of time in the weekly schedule
                text: qsTr("No windows yet.")
                font: Theme.body
                color: Theme.secondary
            }
        }
        Repeater {
            model: ScheduleRules
            delegate: ScheduleRuleRow {
                days: view.days
            }
        }
        FormRow {
            BorderlessButton {
                objectName: "addWindow"
                //: Adds a span of time to the weekly schedule
                text: qsTr("Add Window")
                symbol: "plus"
                tint: Theme.accent
                onClicked: ScheduleRules.add()
            }
        }
    }
}
