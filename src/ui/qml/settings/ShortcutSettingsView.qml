import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Shortcut tab: the global start/stop shortcut, recorded, removed or put back to the
// default. Leaving the tab or closing the window ends a recording.
SettingsPage {
    id: view
    objectName: "shortcutSettings"

    onIsShownChanged: if (!isShown) ShortcutRecorderModel.stopRecording()

    FormSection {
        header: qsTr("Global Shortcut")
        footer: qsTr("Works from any app. Use at least one of Ctrl, Alt or Super, or a function key. "
                     + "Press Esc to cancel recording.")
        FormRow {
            //: The command the shortcut gives: start a session, or stop the running one
            title: qsTr("Start / Stop")
            ShortcutRecorder {
                objectName: "shortcutRecorder"
            }
        }
    }

    FormSection {
        FormRow {
            Item {
                Layout.fillWidth: true
            }
            SmallButton {
                objectName: "restoreDefault"
                //: %1 is the default shortcut, such as Ctrl+Shift+S
                text: qsTr("Restore Default (%1)").arg(ShortcutRecorderModel.defaultDisplayString)
                font: Theme.callout
                onClicked: ShortcutRecorderModel.restoreDefault()
            }
        }
    }
}
