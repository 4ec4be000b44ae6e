import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The General tab over the real settings, a real autostart folder and fakes for the desktop.
TestCase {
    id: testCase
    name: "GeneralSettings"
    when: windowShown
    width: 600
    height: 900
    visible: true

    Component {
        id: generalView
        GeneralSettingsView {
            width: 600
            height: 900
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView(properties) {
        const view = createTemporaryObject(generalView, testCase, properties || {})
        verify(view)
        waitForRendering(view)
        return view
    }
    function item(view, name) {
        const found = findChild(view, name)
        verify(found, "no item " + name)
        return found
    }
    function toggle(view, name) {
        mouseClick(item(view, name).control)
    }
    function shown(view, name) {
        return item(view, name).visible
    }

    function test_launchAtLoginShowsWhatTheDesktopHolds() {
        const view = makeView()
        const control = item(view, "launchAtLogin").control
        verify(!control.checked)
        toggle(view, "launchAtLogin")
        verify(LoginItems.isEnabled())
        verify(control.checked)
        verify(!shown(view, "loginItemError"))
        toggle(view, "launchAtLogin")
        verify(!LoginItems.isEnabled())
        verify(!control.checked)
    }

    function test_aReadOnlyFolderSpringsBackWithTheReason() {
        const view = makeView()
        const control = item(view, "launchAtLogin").control
        Fixture.setAutostartWritable(false)
        toggle(view, "launchAtLogin")
        verify(!control.checked)
        verify(shown(view, "loginItemError"))
        compare(item(view, "loginItemErrorText").text,
                "Couldn't update login item: Permission denied")
        // A change that works clears the line.
        Fixture.setAutostartWritable(true)
        toggle(view, "launchAtLogin")
        verify(control.checked)
        verify(!shown(view, "loginItemError"))
    }

    function test_approvalHoldsTheToggleOffAndOffersTheSettings() {
        Fixture.setLoginItemApproval(true)
        const view = makeView()
        verify(!shown(view, "loginItemApproval"))
        toggle(view, "launchAtLogin")
        verify(!item(view, "launchAtLogin").control.checked)
        verify(shown(view, "loginItemApproval"))
        verify(!shown(view, "loginItemError"))
        mouseClick(item(view, "openLoginItems"))
        compare(Fixture.loginItemsSettingsOpened, 1)
    }

    function test_showingTheTabReadsTheRegistrationAgain() {
        const view = makeView()
        toggle(view, "launchAtLogin")
        verify(item(view, "launchAtLogin").control.checked)
        // Taken out in the desktop's settings while the tab was not on screen.
        view.visible = false
        Fixture.removeAutostartEntry()
        verify(item(view, "launchAtLogin").control.checked)
        view.visible = true
        verify(!item(view, "launchAtLogin").control.checked)
    }

    function test_settingsTogglesWriteTheirSetting_data() {
        return [
            { tag: "start a session", name: "activateOnLaunch", key: "activateOnLaunch" },
            { tag: "remember", name: "rememberSettings", key: "rememberSettings" },
            { tag: "Dock icon", name: "hideDockIcon", key: "hideDockIcon" },
            { tag: "countdown", name: "showMenuBarCountdown", key: "showMenuBarCountdown" },
        ]
    }
    function test_settingsTogglesWriteTheirSetting(data) {
        const view = makeView()
        const before = AppSettings[data.key]
        compare(item(view, data.name).control.checked, before)
        toggle(view, data.name)
        compare(AppSettings[data.key], !before)
        compare(item(view, data.name).control.checked, !before)
        // A change from elsewhere shows at once.
        AppSettings[data.key] = before
        compare(item(view, data.name).control.checked, before)
    }

    function test_appearanceSegments() {
        const view = makeView()
        const picker = item(view, "appearancePicker")
        compare(picker.segments, ["System", "Light", "Dark"])
        compare(picker.currentIndex, 0)
        picker.activated(2)
        compare(AppSettings.appearance, 2)
        compare(picker.currentIndex, 2)
    }

    function test_notificationsAreStoredOnlyWhenAllowed_data() {
        return [
            { tag: "allowed", answer: 1, stored: true, denied: false },
            { tag: "refused", answer: 0, stored: false, denied: true },
        ]
    }
    function test_notificationsAreStoredOnlyWhenAllowed(data) {
        AppSettings.notificationsEnabled = false
        const view = makeView()
        const control = item(view, "notifications").control
        // While the desktop has not answered, nothing is stored and the toggle stays off.
        Fixture.setNotificationAnswer(-1)
        toggle(view, "notifications")
        wait(0)
        verify(!AppSettings.notificationsEnabled)
        verify(!control.checked)
        Fixture.answerNotificationPermission(data.answer === 1)
        // The answer arrives on a later turn.
        tryVerify(() => AppSettings.notificationsEnabled === data.stored
                        && shown(view, "notificationsDenied") === data.denied)
        compare(control.checked, data.stored)
    }

    function test_refusedThenOffKeepsTheLineAndAGrantClearsIt() {
        AppSettings.notificationsEnabled = false
        const view = makeView()
        Fixture.setNotificationAnswer(0)
        toggle(view, "notifications")
        tryVerify(() => shown(view, "notificationsDenied"))
        verify(!AppSettings.notificationsEnabled)
        // Turned on elsewhere and off here: the line stays.
        AppSettings.notificationsEnabled = true
        toggle(view, "notifications")
        verify(!AppSettings.notificationsEnabled)
        verify(shown(view, "notificationsDenied"))
        Fixture.setNotificationAnswer(1)
        toggle(view, "notifications")
        tryVerify(() => AppSettings.notificationsEnabled)
        verify(!shown(view, "notificationsDenied"))
    }

    function test_updatesSection() {
        const view = makeView()
        verify(shown(view, "updatesSection"))
        compare(item(view, "versionLine").text, "Version 2.1 (57)")
        const automatic = item(view, "automaticChecks").control
        verify(!automatic.checked)
        toggle(view, "automaticChecks")
        verify(UpdaterService.automaticChecksEnabled)
        verify(automatic.checked)

        const checkNow = item(view, "checkNow")
        verify(checkNow.enabled)
        mouseClick(checkNow)
        compare(Fixture.updateChecks, 1)
        // Not again while that check runs.
        verify(!checkNow.enabled)
        Fixture.finishUpdateCheck()
        verify(checkNow.enabled)
    }

    function test_noUpdatesSectionWithoutAFeed() {
        const view = makeView({ updater: Fixture.unconfiguredUpdater })
        verify(!shown(view, "updatesSection"))
    }

    function test_resetAndCancel() {
        const view = makeView()
        toggle(view, "launchAtLogin")
        UpdaterService.automaticChecksEnabled = true
        AppSettings.mode = Catalog.mode("smart")
        AppSettings.appearance = 2
        AppSettings.hideDockIcon = false
        AppSettings.notificationsEnabled = true
        AppSettings.rememberSettings = false
        AppSettings.hasCompletedOnboarding = true

        const dialog = item(view, "resetDialog")
        mouseClick(item(view, "resetAll"))
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog.contentItem, "resetCancel"))
        tryVerify(() => !dialog.visible)
        verify(!view.confirmReset)
        compare(AppSettings.mode, Catalog.mode("smart"))
        compare(AppSettings.appearance, 2)

        mouseClick(item(view, "resetAll"))
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog.contentItem, "resetConfirm"))
        tryVerify(() => !dialog.visible)
        verify(!view.confirmReset)
        compare(AppSettings.mode, Catalog.mode("jiggler"))
        compare(AppSettings.appearance, 0)
        verify(AppSettings.hideDockIcon)
        verify(!AppSettings.notificationsEnabled)
        verify(AppSettings.rememberSettings)
        verify(AppSettings.hasCompletedOnboarding)
        compare(item(view, "appearancePicker").currentIndex, 0)
        verify(!item(view, "notifications").control.checked)
        // Not settings: the login item and the update preference stay.
        verify(LoginItems.isEnabled())
        verify(item(view, "launchAtLogin").control.checked)
        verify(UpdaterService.automaticChecksEnabled)
    }
}
