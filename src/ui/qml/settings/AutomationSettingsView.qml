import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Automation tab: the apps whose running keeps the computer awake, media playing and
// full-screen windows, how the sessions these hold run, and the command line's forms.
SettingsPage {
    id: view
    objectName: "automationSettings"

    FormSection {
        objectName: "appsSection"
        header: qsTr("Apps")
        footer: qsTr("While one of these apps runs, Tovani keeps the computer awake, and when the last "
                     + "one quits the session ends. A session you start or stop yourself is left as "
                     + "you want it.")

        FormRow {
            objectName: "noApps"
            visible: AutomationApps.count === 0
            Label {
                Layout.fillWidth: true
                text: qsTr("No apps yet: add a video call app, a game or a download manager.")
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.secondary
            }
        }
        Repeater {
            model: AutomationApps
            delegate: FormRow {
                id: appRow
                required property string appId
                required property string name
                required property string icon
                required property bool installed
                objectName: "app:" + appId
                Image {
                    source: "image://desktopicon/" + (appRow.icon !== "" ? appRow.icon : "none")
                    sourceSize: Qt.size(24, 24)
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: appRow.name
                        elide: Text.ElideRight
                        font: Theme.body
                        color: Theme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        //: %1 is the app's id, such as org.gnome.Totem
                        text: appRow.installed ? appRow.appId : qsTr("%1 · not installed").arg(appRow.appId)
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                BorderlessButton {
                    objectName: "remove"
                    symbol: "trash"
                    tint: Theme.secondary
                    //: A button that takes an app off the list; %1 is the app's name
                    Accessible.name: qsTr("Remove %1").arg(appRow.name)
                    onClicked: AutomationApps.remove(appRow.appId)
                }
            }
        }
        FormRow {
            BorderlessButton {
                objectName: "addApp"
                text: qsTr("Add App…")
                symbol: "plus"
                tint: Theme.accent
                onClicked: chooser.open()
            }
        }
    }

    FormSection {
        objectName: "mediaSection"
        header: qsTr("Media & Full Screen")
        footer: qsTr("These sessions keep the display on, unless automatic sessions have a mode of "
                     + "their own.")
        FormToggle {
            objectName: "holdWhileMediaPlays"
            title: qsTr("While media plays")
            checked: AppSettings.holdWhileMediaPlays
            onToggled: (on) => AppSettings.holdWhileMediaPlays = on
        }
        FormRow {
            //: Which media count as playing: the choices are video players or any sound
            title: qsTr("Counts")
            enabled: AppSettings.holdWhileMediaPlays
            MenuPicker {
                objectName: "mediaKind"
                choices: [
                    { value: false, title: qsTr("Only video and full-screen players") },
                    { value: true, title: qsTr("Any sound") },
                ]
                current: AppSettings.mediaAnySound
                onPicked: (value) => AppSettings.mediaAnySound = value
            }
        }
        FormRow {
            title: qsTr("After it stops, keep awake for")
            enabled: AppSettings.holdWhileMediaPlays
            Stepper {
                objectName: "mediaGrace"
                accessibleName: qsTr("After it stops, keep awake for")
                unit: qsTr("seconds")
                //: %1 is a number of seconds
                label: qsTr("%1 s").arg(AppSettings.mediaGraceSeconds)
                font: Theme.body
                value: AppSettings.mediaGraceSeconds
                from: 0
                to: 600
                stepSize: 10
                onStepped: (value) => AppSettings.mediaGraceSeconds = value
            }
        }
        FormToggle {
            objectName: "holdWhileFullScreen"
            visible: FullScreenHolds.available
            title: qsTr("While a window is full screen")
            checked: AppSettings.holdWhileFullScreen
            onToggled: (on) => AppSettings.holdWhileFullScreen = on
        }
        FormRow {
            objectName: "fullScreenUnavailable"
            visible: !FullScreenHolds.available
            Label {
                Layout.fillWidth: true
                text: qsTr("Full-screen detection is not available on this desktop.")
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.secondary
            }
        }
    }

    FormSection {
        header: qsTr("Automatic Sessions")
        footer: qsTr("For the sessions that apps, commands, media and full-screen windows hold. "
                     + "Sessions of the schedule run as every session does.")
        FormRow {
            title: qsTr("Mode")
            MenuPicker {
                objectName: "automaticMode"
                choices: Catalog.automaticModes
                current: AppSettings.automaticMode
                onPicked: (value) => AppSettings.automaticMode = value
            }
        }
        FormRow {
            //: How long an automatic session lasts
            title: qsTr("Length")
            MenuPicker {
                objectName: "automaticLength"
                choices: Catalog.automaticLengths(AppSettings.automaticDurationMinutes)
                current: AppSettings.automaticDurationMinutes
                onPicked: (value) => AppSettings.automaticDurationMinutes = value
            }
        }
    }

    FormSection {
        objectName: "commandLineHelp"
        header: qsTr("From the Command Line")
        Repeater {
            model: [
                { command: "tovani --run -- make",
                  what: qsTr("Keeps the computer awake while the command runs, in this terminal.") },
                //: Explains "tovani --while PID": PID is the number of a process
                { command: "tovani --while PID",
                  what: qsTr("Keeps it awake while the process with that number runs.") },
            ]
            delegate: FormRow {
                required property var modelData
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: modelData.command
                        font.family: "monospace"
                        font.pixelSize: Theme.callout.pixelSize
                        color: Theme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.what
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
            }
        }
    }

    AppChooser {
        id: chooser
    }
}
