import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The main window's content over the real settings and engine.
TestCase {
    id: testCase
    name: "MainView"
    when: windowShown
    width: 420
    height: 700
    visible: true

    Component {
        id: mainView
        MainView {}
    }
    Component {
        id: mainWindow
        MainWindow {}
    }

    function init() {
        Fixture.reset()
        // Without motion the layout settles at once.
        Fixture.setDesktop(false, true)
    }

    function makeView() {
        const view = createTemporaryObject(mainView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }
    function item(view, name) {
        const found = findChild(view, name)
        verify(found, "no item " + name)
        return found
    }
    function mode(key) {
        return Catalog.mode(key)
    }

    function test_modeTilesChooseTheModeAndItsOptions() {
        const view = makeView()
        compare(Catalog.modeKey(AppSettings.mode), "jiggler")
        verify(item(view, "movementCard").visible)
        verify(!item(view, "smartCard").visible)

        mouseClick(item(view, "mode:keepAwake"))
        compare(AppSettings.mode, mode("keepAwake"))
        tryVerify(() => !item(view, "movementCard").visible && !item(view, "smartCard").visible)
        compare(item(view, "description").text,
                "Prevents system sleep. The display may still turn off.")

        mouseClick(item(view, "mode:smart"))
        compare(AppSettings.mode, mode("smart"))
        tryVerify(() => item(view, "smartCard").visible && !item(view, "movementCard").visible)

        // The selected tile clicked again writes the same mode again.
        mouseClick(item(view, "mode:smart"))
        compare(AppSettings.mode, mode("smart"))
    }

    function test_withoutOptionsTheLengthCardFollowsTheModeCard() {
        const view = makeView()
        const modeCard = item(view, "modeCard")
        const lengthCard = item(view, "lengthCard")
        verify(lengthCard.y - (modeCard.y + modeCard.height) > 100)
        AppSettings.mode = mode("keepAwake")
        tryVerify(() => lengthCard.y - (modeCard.y + modeCard.height) === 14)
        // And back: the space opens again for the card.
        AppSettings.mode = mode("smart")
        tryVerify(() => lengthCard.y - (modeCard.y + modeCard.height) > 100)
    }

    function test_bannerShowsWithoutPointerAccessInJigglerMode() {
        Fixture.setPointerAccess(false)
        const view = makeView()
        const banner = item(view, "banner")
        tryVerify(() => banner.visible && banner.opacity === 1)

        mouseClick(item(view, "grantButton"))
        compare(Fixture.accessRequests, 1)
        mouseClick(item(view, "relaunchButton"))
        compare(Fixture.relaunches, 1)
        mouseClick(item(view, "howButton"))
        compare(Fixture.shownWindows, ["settings:permissions"])

        AppSettings.mode = mode("displayAwake")
        tryVerify(() => !banner.parent.visible)
        AppSettings.mode = mode("jiggler")
        tryVerify(() => banner.visible)
        Fixture.setPointerAccess(true)
        tryVerify(() => !banner.visible)
    }

    function test_powerButtonStartsAndStops() {
        AppSettings.mode = mode("keepAwake")
        const view = makeView()
        const button = item(view, "powerButton")
        compare(button.toolTipText, "Start Tovani")
        compare(button.Accessible.name, "Start Tovani")

        // Only the circle takes clicks, not the corners of its square.
        mouseClick(button, 3, 3)
        verify(SessionStatus.isInactive)
        mouseClick(button)
        verify(SessionStatus.isActive)
        compare(button.toolTipText, "Stop Tovani")
        compare(button.Accessible.name, "Stop Tovani")
        compare(item(view, "statusBadge").label, "Active")

        // Paused, the button ends the session rather than resuming it.
        SessionController.togglePause()
        compare(button.toolTipText, "Stop Tovani")
        mouseClick(button)
        verify(SessionStatus.isInactive)
        compare(button.toolTipText, "Start Tovani")
    }

    // The ring pulses while the window is seen, and never while it is hidden or minimised: an
    // item inside a hidden window still counts as visible.
    function test_thePulseRunsOnlyWhileTheWindowIsSeen() {
        Fixture.setDesktop(false, false)
        AppSettings.mode = mode("keepAwake")
        SessionController.toggle(0)
        verify(SessionStatus.isActive)
        const window = createTemporaryObject(mainWindow, testCase)
        verify(window)
        window.show()
        const button = item(window.contentItem, "powerButton")
        tryVerify(() => button.pulsing)
        window.hide()
        verify(!button.pulsing)
        window.show()
        tryVerify(() => button.pulsing)
        window.showMinimized()
        tryVerify(() => !button.pulsing)
        window.showNormal()
        tryVerify(() => button.pulsing)
        SessionController.toggle(0)
        verify(!button.pulsing)
    }

    // What holds an automatic session is said where the mode's detail stands.
    function test_theExplanationSaysWhatHolds() {
        AppSettings.mode = mode("keepAwake")
        const view = makeView()
        const description = item(view, "description")
        compare(description.text, "Prevents system sleep. The display may still turn off.")
        const holder = Fixture.beginHolder("“make -j8”")
        compare(description.text, "Kept awake while “make -j8” runs")
        Fixture.endHolder(holder)
        verify(SessionStatus.isInactive)
        compare(description.text, "Prevents system sleep. The display may still turn off.")
    }

    function test_footerPauseFollowsTheState() {
        AppSettings.mode = mode("keepAwake")
        const view = makeView()
        const pause = item(view, "pauseButton")
        verify(!pause.enabled)
        compare(pause.opacity, 0)

        mouseClick(item(view, "powerButton"))
        tryCompare(pause, "opacity", 1)
        compare(pause.text, "Pause")
        mouseClick(pause)
        verify(SessionStatus.isPaused)
        compare(pause.text, "Resume")
        compare(item(view, "statusBadge").label, "Paused")
        // A pause by the user shows the mode's description, not a pause text.
        compare(item(view, "description").text,
                "Prevents system sleep. The display may still turn off.")
        mouseClick(pause)
        verify(SessionStatus.isActive)
    }

    function test_pausedOnBatteryIsSaidSo() {
        AppSettings.mode = mode("keepAwake")
        AppSettings.pauseOnBattery = true
        Fixture.setBattery(50, true)
        const view = makeView()
        mouseClick(item(view, "powerButton"))
        verify(SessionStatus.isPaused)
        compare(item(view, "description").text, "Paused on battery")
        compare(item(view, "statusBadge").label, "Paused")
        compare(item(view, "pauseButton").text, "Resume")
    }

    function test_badgeColoursFollowTheState() {
        AppSettings.mode = mode("keepAwake")
        const view = makeView()
        const badge = item(view, "statusBadge")
        compare(badge.tint, Theme.secondary)
        compare(badge.Accessible.name, "Status: Inactive")
        mouseClick(item(view, "powerButton"))
        compare(badge.tint, Theme.green)
        compare(badge.Accessible.name, "Status: Active")
        SessionController.togglePause()
        compare(badge.tint, Theme.orange)
    }

    function test_statisticsShowTheSession() {
        AppSettings.mode = mode("keepAwake")
        AppSettings.sessionPreset = Catalog.preset("minutes15")
        const view = makeView()
        compare(item(view, "remainingTile").value, "—")
        mouseClick(item(view, "powerButton"))
        Fixture.tick(1)
        compare(item(view, "remainingTile").value, "14:59")
        compare(item(view, "nextActionTile").title, "Assertion")
        compare(item(view, "nextActionTile").value, "Held")
        AppSettings.sessionPreset = Catalog.preset("indefinite")
        tryCompare(item(view, "remainingTile"), "value", "∞")
    }

    function test_distanceSliderStoresWholePixels() {
        const view = makeView()
        const slider = item(view, "distanceSlider")
        const label = item(view, "distanceLabel")
        compare(label.text, "2 px")
        mousePress(slider, slider.leftPadding + 2, slider.height / 2)
        for (let x = 0; x <= slider.width; x += 7) {
            mouseMove(slider, x, slider.height / 2)
            verify(Number.isInteger(AppSettings.moveDistance))
            verify(AppSettings.moveDistance >= 1 && AppSettings.moveDistance <= 10)
            compare(label.text, AppSettings.moveDistance + " px")
        }
        mouseRelease(slider, slider.width, slider.height / 2)
        compare(AppSettings.moveDistance, 10)
        compare(label.text, "10 px")
        mousePress(slider, 0, slider.height / 2)
        mouseRelease(slider, 0, slider.height / 2)
        compare(AppSettings.moveDistance, 1)
    }

    function test_customLengthShowsHoursAndMinutes() {
        AppSettings.customDurationMinutes = 90
        const view = makeView()
        compare(item(view, "customRow").height, 0)
        mouseClick(item(view, "preset:custom"))
        compare(AppSettings.sessionPreset, Catalog.preset("custom"))
        tryVerify(() => item(view, "customRow").height > 0)
        compare(item(view, "hoursStepper").label, "1 h")
        compare(item(view, "minutesStepper").label, "30 min")
        mouseClick(item(view, "preset:hour1"))
        tryVerify(() => item(view, "customRow").height === 0)
    }
}
