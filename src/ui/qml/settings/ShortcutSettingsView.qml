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
        header: "Global Shortcut"
        footer: "Works from any app. Use at least one of Ctrl, Alt or Super, or a function key. "
                + "Press Esc to cancel recording."
        FormRow {
            title: "Start / Stop"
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
                text: "Restore Default (" + ShortcutRecorderModel.defaultDisplayString + ")"
                font: Theme.callout
                onClicked: ShortcutRecorderModel.restoreDefault()
            }
        }
    }
}
