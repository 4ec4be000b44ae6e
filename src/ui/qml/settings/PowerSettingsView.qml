import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Power tab: the power source, the battery rules of sessions, the pointer nudger's idle
// rule, and what Tovani does and does not block.
SettingsPage {
    id: view
    objectName: "powerSettings"

    FormSection {
        objectName: "batterySection"
        header: qsTr("Battery")
        footer: BatteryMonitor.hasBattery ? ""
                                          : qsTr("This computer has no battery, so these options never take effect.")
        FormRow {
            title: qsTr("Power source")
            Label {
                objectName: "powerSource"
                text: BatteryMonitor.statusDescription
                font: Theme.body
                color: Theme.secondary
            }
        }
        FormToggle {
            objectName: "pauseOnBattery"
            title: qsTr("Pause while running on battery")
            checked: AppSettings.pauseOnBattery
            onToggled: (on) => AppSettings.pauseOnBattery = on
        }
        FormToggle {
            objectName: "stopOnLowBattery"
            title: qsTr("Stop when battery is low")
            checked: AppSettings.stopOnLowBattery
            onToggled: (on) => AppSettings.stopOnLowBattery = on
        }
        FormRow {
            //: The battery charge at which a session stops
            title: qsTr("Stop at or below")
            enabled: AppSettings.stopOnLowBattery
            Stepper {
                objectName: "thresholdStepper"
                accessibleName: qsTr("Stop at or below")
                unit: qsTr("percent")
                //: %1 is a battery charge in percent
                label: qsTr("%1%").arg(AppSettings.lowBatteryThreshold)
                font: Theme.body
                value: AppSettings.lowBatteryThreshold
                from: 5
                to: 50
                stepSize: 5
                onStepped: (value) => AppSettings.lowBatteryThreshold = value
            }
        }
    }

    FormSection {
        //: The name of the mode that moves the pointer
        header: qsTr("Mouse Jiggler")
        FormToggle {
            objectName: "onlyWhenIdle"
            title: qsTr("Only move the pointer when I'm idle")
            checked: AppSettings.onlyWhenIdle
            onToggled: (on) => AppSettings.onlyWhenIdle = on
        }
    }

    FormSection {
        header: qsTr("Sleep & Lock")
        FormRow {
            Label {
                Layout.fillWidth: true
                textFormat: Text.StyledText
                text: qsTr("Tovani only blocks <i>idle</i> sleep. Choosing Sleep, closing the lid, or locking the "
                           + "screen always works — sessions pause while the screen is locked or the "
                           + "computer is asleep, and resume afterwards.")
                wrapMode: Text.Wrap
                font: Theme.callout
                color: Theme.secondary
            }
        }
    }
}
