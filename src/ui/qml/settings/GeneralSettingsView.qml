import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovani.Ui

// The General tab: launch at login, start-up, appearance, notifications, updates, and the
// reset of all settings. Launch at login shows what the desktop really holds, read again after
// every change and each time the tab is shown.
SettingsPage {
    id: view
    objectName: "generalSettings"
    property QtObject updater: UpdaterService
    property QtObject identity: AppIdentity

    // What this tab remembers while it is on screen.
    property bool launchAtLogin: LoginItems.isEnabled()
    property bool loginItemNeedsApproval: LoginItems.requiresApproval()
    property string loginItemError: ""
    property bool notificationsDenied: false
    property bool confirmReset: false

    function readLoginItem() {
        launchAtLogin = LoginItems.isEnabled()
        loginItemNeedsApproval = LoginItems.requiresApproval()
    }
    function setLaunchAtLogin(on) {
        const failure = LoginItems.setEnabled(on)
        //: %1 is the reason the desktop gave
        loginItemError = failure === "" ? "" : qsTr("Couldn't update login item: %1").arg(failure)
        readLoginItem()
    }
    // Notifications are stored as on only once the desktop said they can be shown.
    function setNotifications(on) {
        if (!on)
            AppSettings.notificationsEnabled = false
        else
            notificationRequest.send()
    }

    onAppeared: readLoginItem()
    onConfirmResetChanged: if (confirmReset) resetDialog.open()

    Connections {
        target: LoginItems
        function onStatusChanged() { view.readLoginItem() }
    }
    NotificationRequest {
        id: notificationRequest
        onAnswered: (granted) => {
            AppSettings.notificationsEnabled = granted
            view.notificationsDenied = !granted
        }
    }

    FormSection {
        header: qsTr("Startup")
        FormToggle {
            objectName: "launchAtLogin"
            title: qsTr("Launch Tovani at login")
            checked: view.launchAtLogin
            onToggled: (on) => view.setLaunchAtLogin(on)
        }
        FormRow {
            objectName: "loginItemApproval"
            visible: view.loginItemNeedsApproval
            Label {
                text: qsTr("Approval needed: allow Tovani to run in the background in your desktop's settings.")
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: Theme.caption
                color: Theme.secondary
            }
            LinkButton {
                objectName: "openLoginItems"
                visible: LoginItems.canOpenLoginItemsSettings
                //: Opens the desktop's list of programs started at login
                text: qsTr("Open Startup Applications")
                onClicked: LoginItems.openLoginItemsSettings()
            }
        }
        FormRow {
            objectName: "loginItemError"
            visible: view.loginItemError !== ""
            Label {
                objectName: "loginItemErrorText"
                Layout.fillWidth: true
                text: view.loginItemError
                wrapMode: Text.Wrap
                font: Theme.caption
                color: Theme.red
            }
        }
        FormToggle {
            objectName: "activateOnLaunch"
            title: qsTr("Start a session when Tovani opens")
            checked: AppSettings.activateOnLaunch
            onToggled: (on) => AppSettings.activateOnLaunch = on
        }
        FormToggle {
            objectName: "rememberSettings"
            title: qsTr("Remember settings between launches")
            checked: AppSettings.rememberSettings
            onToggled: (on) => AppSettings.rememberSettings = on
        }
    }

    FormSection {
        header: qsTr("Appearance")
        FormRow {
            title: qsTr("Appearance")
            SegmentedControl {
                objectName: "appearancePicker"
                accessibleName: qsTr("Appearance")
                segments: Catalog.appearances.map(a => a.title)
                currentIndex: AppSettings.appearance
                onActivated: (index) => AppSettings.appearance = index
            }
        }
        FormToggle {
            objectName: "hideDockIcon"
            title: qsTr("Hide Dock icon")
            checked: AppSettings.hideDockIcon
            onToggled: (on) => AppSettings.hideDockIcon = on
        }
        FormToggle {
            objectName: "showMenuBarCountdown"
            title: qsTr("Show countdown in menu bar")
            checked: AppSettings.showMenuBarCountdown
            onToggled: (on) => AppSettings.showMenuBarCountdown = on
        }
    }

    FormSection {
        header: qsTr("Notifications")
        FormToggle {
            objectName: "notifications"
            title: qsTr("Notify when a session starts or ends")
            checked: AppSettings.notificationsEnabled
            onToggled: (on) => view.setNotifications(on)
        }
        FormRow {
            objectName: "notificationsDenied"
            visible: view.notificationsDenied
            Label {
                Layout.fillWidth: true
                text: qsTr("Notifications are turned off: no notification service answered on this desktop.")
                wrapMode: Text.Wrap
                font: Theme.caption
                color: Theme.secondary
            }
        }
    }

    FormSection {
        objectName: "updatesSection"
        header: qsTr("Updates")
        visible: view.updater.isAvailable
        FormToggle {
            objectName: "automaticChecks"
            title: qsTr("Check for updates automatically")
            checked: view.updater.automaticChecksEnabled
            onToggled: (on) => view.updater.automaticChecksEnabled = on
        }
        FormRow {
            Label {
                objectName: "versionLine"
                //: %1 is the program's version number
                text: qsTr("Version %1").arg(view.identity.version)
                font: Theme.body
                color: Theme.secondary
            }
            Item {
                Layout.fillWidth: true
            }
            SmallButton {
                objectName: "checkNow"
                //: Checks for updates now
                text: qsTr("Check Now")
                font: Theme.callout
                enabled: view.updater.canCheckForUpdates
                onClicked: view.updater.checkForUpdates()
            }
        }
    }

    FormSection {
        FormRow {
            Item {
                Layout.fillWidth: true
            }
            SmallButton {
                objectName: "resetAll"
                text: qsTr("Reset All Settings…")
                font: Theme.callout
                tint: Theme.red
                onClicked: view.confirmReset = true
            }
        }
    }

    Dialog {
        id: resetDialog
        objectName: "resetDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 300
        modal: true
        padding: 20
        onAccepted: AppSettings.resetToDefaults()
        onClosed: view.confirmReset = false
        T.Overlay.modal: Rectangle {
            color: Theme.alpha("#000000", 0.25)
        }
        background: ContinuousRectangle {
            radius: 12
            color: Theme.controlBackground
            borderColor: Theme.separator
            borderWidth: 1
        }
        contentItem: ColumnLayout {
            spacing: 16
            Label {
                Layout.fillWidth: true
                text: qsTr("Reset all settings to their defaults?")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.headline
                color: Theme.primary
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                SmallButton {
                    objectName: "resetCancel"
                    text: qsTr("Cancel")
                    font: Theme.callout
                    onClicked: resetDialog.reject()
                }
                SmallButton {
                    objectName: "resetConfirm"
                    //: Confirms the reset of all settings
                    text: qsTr("Reset")
                    font: Theme.callout
                    tint: Theme.red
                    onClicked: resetDialog.accept()
                }
            }
        }
    }
}
