import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Automation tab: the apps whose running keeps the computer awake, how the sessions that
// apps and commands hold run, and the command line's forms.
SettingsPage {
    id: view
    objectName: "automationSettings"

    FormSection {
        objectName: "appsSection"
        header: "Apps"
        footer: "While one of these apps runs, Tovani keeps the computer awake, and when the last "
                + "one quits the session ends. A session you start or stop yourself is left as "
                + "you want it."

        FormRow {
            objectName: "noApps"
            visible: AutomationApps.count === 0
            Label {
                Layout.fillWidth: true
                text: "No apps yet: add a video call app, a game or a download manager."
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
                        text: appRow.installed ? appRow.appId : appRow.appId + " · not installed"
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                BorderlessButton {
                    objectName: "remove"
                    symbol: "trash"
                    tint: Theme.secondary
                    Accessible.name: "Remove " + appRow.name
                    onClicked: AutomationApps.remove(appRow.appId)
                }
            }
        }
        FormRow {
            BorderlessButton {
                objectName: "addApp"
                text: "Add App…"
                symbol: "plus"
                tint: Theme.accent
                onClicked: chooser.open()
            }
        }
    }

    FormSection {
        header: "Automatic Sessions"
        footer: "For the sessions that apps and commands hold. Sessions of the schedule run as "
                + "every session does."
        FormRow {
            title: "Mode"
            MenuPicker {
                objectName: "automaticMode"
                choices: Catalog.automaticModes
                current: AppSettings.automaticMode
                onPicked: (value) => AppSettings.automaticMode = value
            }
        }
        FormRow {
            title: "Length"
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
        header: "From the Command Line"
        Repeater {
            model: [
                { command: "tovani --run -- make",
                  what: "Keeps the computer awake while the command runs, in this terminal." },
                { command: "tovani --while PID",
                  what: "Keeps it awake while the process with that number runs." },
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
