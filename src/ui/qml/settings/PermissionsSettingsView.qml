import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The Permissions tab: whether Tovani may move the pointer, how to allow it, and why it asks.
// It looks again each time it is shown, and follows the permission while it is on screen.
SettingsPage {
    id: view
    objectName: "permissionsSettings"
    readonly property bool granted: PermissionsService.canPostEvents

    onAppeared: PermissionsService.refresh()

    component Step: RowLayout {
        property int number
        property string text
        Layout.fillWidth: true
        spacing: 10
        Label {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            text: parent.number
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.Bold
            color: Theme.primary
            background: Rectangle {
                radius: 10
                color: Theme.alpha(Theme.accent, 0.2)
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 1
            // Styled, not Markdown: a rich-text document laid out at no width first keeps the
            // height of one word a line for frames after the row got its width.
            textFormat: Text.StyledText
            text: parent.text
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.primary
        }
    }

    FormSection {
        //: Whether Tovani may move the pointer
        header: qsTr("Status")
        FormRow {
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Image {
                    objectName: "statusIcon"
                    readonly property string symbol: view.granted ? "checkmark.circle.fill"
                                                                  : "exclamationmark.circle.fill"
                    source: Theme.symbol(symbol, view.granted ? Theme.green : Theme.orange)
                    sourceSize: Qt.size(Theme.title2.pixelSize + 4, Theme.title2.pixelSize + 4)
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: qsTr("Pointer access")
                        font: Theme.headline
                        color: Theme.primary
                    }
                    Label {
                        objectName: "statusText"
                        Layout.fillWidth: true
                        //: Mouse Jiggler is the name of the mode that moves the pointer
                        text: view.granted ? qsTr("Granted — Mouse Jiggler can move the pointer.")
                                           //: Mouse Jiggler is the name of the mode that moves the pointer
                                           : qsTr("Not granted — needed only for Mouse Jiggler mode.")
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                SmallButton {
                    objectName: "grantAccess"
                    visible: !view.granted
                    text: qsTr("Grant Access…")
                    font: Theme.callout
                    onClicked: PermissionsService.requestAccess()
                }
            }
        }
    }

    FormSection {
        objectName: "howToGrant"
        header: qsTr("How to grant access")
        visible: !view.granted
        FormRow {
            Step {
                number: 1
                //: Grant Access… is the title of the button above, written as that button is
                text: qsTr("Click <b>Grant Access…</b>. Your desktop asks whether Tovani may control the pointer.")
            }
        }
        FormRow {
            Step {
                number: 2
                text: qsTr("Allow it in that dialog. Tovani asks for the pointer only, not for the keyboard or the screen.")
            }
        }
        FormRow {
            Step {
                number: 3
                text: qsTr("Come back here. The status above updates automatically.")
            }
        }
        FormRow {
            Step {
                number: 4
                //: "Not granted" as the status above says it; Relaunch as in the button below
                text: qsTr("Allowed it but the status still says Not granted? Click <b>Relaunch</b>. If that "
                           + "doesn't help, open the help on pointer access below and follow its steps.")
            }
        }
        FormRow {
            SmallButton {
                objectName: "relaunch"
                text: qsTr("Relaunch Tovani")
                font: Theme.callout
                onClicked: PermissionsService.relaunch()
            }
        }
        FormRow {
            LinkButton {
                objectName: "openAccessHelp"
                text: qsTr("Open Help on Pointer Access")
                font: Theme.callout
                onClicked: PermissionsService.openAccessibilitySettings()
            }
        }
    }

    FormSection {
        header: qsTr("Why this permission?")
        FormRow {
            Label {
                Layout.fillWidth: true
                //: Keep Awake, Display Awake and Smart Mode are the names of the other modes
                text: qsTr("Desktops on Wayland only let approved apps generate pointer movement. Tovani "
                           + "uses it solely to post a 1–10 pixel move and move the pointer straight "
                           + "back. It never reads keystrokes, captures the screen, or records pointer "
                           + "history.\n\nKeep Awake, Display Awake and Smart Mode use the desktop's power "
                           + "management and need no permissions at all.")
                wrapMode: Text.Wrap
                font: Theme.callout
                color: Theme.secondary
            }
        }
    }
}
