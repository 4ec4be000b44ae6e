import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The tray's status window over the real settings and engine: its states, its menus and rows.
TestCase {
    id: testCase
    name: "MenuBarView"
    when: windowShown
    width: 290
    height: 480
    visible: true

    Component {
        id: statusView
        MenuBarView {}
    }
    Component {
        id: statusWindow
        MenuBarWindow {}
    }
    SignalSpy {
        id: closeSpy
        signalName: "closeRequested"
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }

    function makeView() {
        const view = createTemporaryObject(statusView, testCase)
        verify(view)
        closeSpy.clear()
        closeSpy.target = view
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
    function text(view, name) {
        return item(view, name).text
    }
    // Opens a quick setting's menu and chooses the entry with that title.
    function choose(view, row, title) {
        const picker = item(view, row).picker
        mouseClick(picker)
        tryVerify(() => picker.menu.opened)
        for (let i = 0; i < picker.menu.count; ++i) {
            const entry = picker.menu.itemAt(i)
            if (entry.text === title) {
                mouseClick(entry)
                tryVerify(() => !picker.menu.visible)
                return
            }
        }
        fail("no entry " + title + " in " + row)
    }
    // The engine counts at most a few seconds per tick: a longer stretch is many ticks.
    function pass(seconds) {
        for (let done = 0; done < seconds; done += 5)
            Fixture.tick(Math.min(5, seconds - done))
    }
    function titles(view, row) {
        return item(view, row).choices.map(c => c.title)
    }

    function test_withoutASession() {
        AppSettings.showMenuBarCountdown = true
        const view = makeView()
        compare(item(view, "primaryButton").text, "Start")
        compare(item(view, "primaryButton").background.color, Theme.accent)
        verify(!item(view, "pauseButton").visible)
        compare(text(view, "stateLine"), "Mouse Jiggler")
        compare(item(view, "statusBadge").label, "Inactive")
        compare(text(view, "nextActionValue"), "—")
        compare(text(view, "sessionValue"), "—")
        compare(text(view, "remainingValue"), "—")
    }

    function test_anIndefiniteKeepAwakeSession() {
        AppSettings.mode = mode("keepAwake")
        AppSettings.sessionPreset = Catalog.preset("indefinite")
        const view = makeView()
        mouseClick(item(view, "primaryButton"))
        verify(SessionStatus.isActive)
        compare(item(view, "primaryButton").text, "Stop")
        tryCompare(item(view, "primaryButton").background, "color", Theme.secondary)
        const pause = item(view, "pauseButton")
        tryVerify(() => pause.visible && pause.opacity === 1)
        compare(item(view, "pauseSymbol").symbol, "pause.fill")
        compare(pause.toolTipText, "Pause")
        compare(text(view, "stateLine"), "Keep Awake")
        compare(text(view, "remainingValue"), "∞")
        compare(text(view, "nextActionValue"), "Held")
        pass(65)
        compare(text(view, "sessionValue"), "1:05")

        mouseClick(item(view, "primaryButton"))
        verify(SessionStatus.isInactive)
        tryVerify(() => !pause.visible)
    }

    function test_pausedOnBattery() {
        AppSettings.mode = mode("keepAwake")
        AppSettings.pauseOnBattery = true
        Fixture.setBattery(50, true)
        const view = makeView()
        mouseClick(item(view, "primaryButton"))
        verify(SessionStatus.isPaused)
        compare(text(view, "stateLine"), "Paused on battery")
        compare(item(view, "statusBadge").label, "Paused")
        compare(item(view, "pauseSymbol").symbol, "play.fill")
        compare(item(view, "pauseButton").toolTipText, "Resume")
    }

    function test_theButtonsPauseAndResume() {
        AppSettings.mode = mode("keepAwake")
        const view = makeView()
        mouseClick(item(view, "primaryButton"))
        const pause = item(view, "pauseButton")
        tryVerify(() => pause.visible && pause.width > 0)
        mouseClick(pause)
        verify(SessionStatus.isPaused)
        // Paused by the user, the state line names the mode.
        compare(text(view, "stateLine"), "Keep Awake")
        compare(pause.toolTipText, "Resume")
        mouseClick(pause)
        verify(SessionStatus.isActive)
    }

    function test_aJigglerSessionCountsToTheNextMove() {
        AppSettings.sessionPreset = Catalog.preset("hour1")
        const view = makeView()
        mouseClick(item(view, "primaryButton"))
        Fixture.tick(3)
        compare(text(view, "nextActionValue"), "0:27")
        compare(text(view, "sessionValue"), "0:03")
        compare(text(view, "remainingValue"), "59:57")
        Fixture.tick(1)
        compare(text(view, "nextActionValue"), "0:26")
    }

    function test_theIntervalMenuAddsTheCurrentValue() {
        AppSettings.intervalSeconds = 45
        const view = makeView()
        compare(titles(view, "intervalRow"),
                ["15 sec", "30 sec", "45 sec", "1 min", "2 min", "5 min", "10 min"])
        compare(item(view, "intervalRow").picker.chosen.title, "45 sec")
        choose(view, "intervalRow", "2 min")
        compare(AppSettings.intervalSeconds, 120)
        compare(titles(view, "intervalRow"),
                ["15 sec", "30 sec", "1 min", "2 min", "5 min", "10 min"])
    }

    function test_leavingJigglerModeRemovesTheIntervalRow() {
        const view = makeView()
        verify(item(view, "intervalRow").visible)
        compare(titles(view, "modeRow"),
                ["Mouse Jiggler", "Keep Awake", "Display Awake", "Smart Mode"])
        choose(view, "modeRow", "Display Awake")
        compare(AppSettings.mode, mode("displayAwake"))
        tryVerify(() => !item(view, "intervalRow").visible)
        compare(text(view, "stateLine"), "Display Awake")
    }

    function test_aShorterDurationRecomputesTheLimit() {
        AppSettings.mode = mode("keepAwake")
        AppSettings.sessionPreset = Catalog.preset("hours2")
        AppSettings.customDurationMinutes = 90
        const view = makeView()
        compare(titles(view, "durationRow"),
                ["15 min", "30 min", "1 hour", "2 hours", "4 hours", "8 hours", "Indefinitely",
                 "Custom (1 hr 30 min)"])
        mouseClick(item(view, "primaryButton"))
        pass(600)
        compare(text(view, "remainingValue"), "1:50:00")
        choose(view, "durationRow", "30 min")
        compare(AppSettings.sessionPreset, Catalog.preset("minutes30"))
        tryCompare(item(view, "remainingValue"), "text", "30:00")
    }

    function test_rowsCloseTheWindowThenOpen_data() {
        return [
            { tag: "Open Tovani", row: "openRow", shown: ["main"] },
            { tag: "Settings", row: "settingsRow", shown: ["settings:general"] }
        ]
    }
    function test_rowsCloseTheWindowThenOpen(data) {
        const view = makeView()
        mouseClick(item(view, data.row))
        compare(closeSpy.count, 1)
        // The window goes first; what the row opens comes on a later turn.
        compare(Fixture.shownWindows, [])
        tryCompare(Fixture, "shownWindows", data.shown)
    }

    function test_shortcutsAreShownAsText() {
        const view = makeView()
        compare(findChild(item(view, "settingsRow"), "shortcutText").text, "Ctrl+,")
        compare(findChild(item(view, "quitRow"), "shortcutText").text, "Ctrl+Q")
        verify(!findChild(item(view, "openRow"), "shortcutText").visible)
    }

    function test_quitByTheRowOrItsKeys() {
        const view = makeView()
        mouseClick(item(view, "quitRow"))
        compare(Fixture.quits, 1)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(Fixture.quits, 2)
    }

    function test_checkForUpdatesOnlyWhenAvailable() {
        const view = makeView()
        // The shared update service of these tests has a feed, as a build with updates has.
        verify(item(view, "updatesRow").visible)
        view.updatesAvailable = false
        verify(!item(view, "updatesRow").visible)
        view.updatesAvailable = true
        verify(item(view, "updatesRow").visible)
        compare(item(view, "updatesRow").title, "Check for Updates…")
        mouseClick(item(view, "updatesRow"))
        compare(closeSpy.count, 1)
    }

    function test_hoverLightsTheRowInTheDesktopHighlight() {
        const view = makeView()
        const row = item(view, "openRow")
        compare(row.background.color, Qt.rgba(0, 0, 0, 0))
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(() => row.hovering)
        compare(row.background.color, Theme.highlight)
        verify(Theme.highlight !== Theme.accent)
        mouseMove(view, 2, 2)
        tryVerify(() => !row.hovering)
        compare(row.background.color, Qt.rgba(0, 0, 0, 0))
    }

    // Where the desktop cannot be told where the popup goes (Wayland without a layer shell), its
    // window keeps a fixed size, minimum and maximum at its size, which tiling compositors
    // float; it follows the content, which a window's limits would otherwise hold back.
    function test_aFixedSizeFollowsTheContent() {
        AppSettings.mode = Catalog.mode("keepAwake")
        const window = createTemporaryObject(statusWindow, testCase, {fixedSize: true})
        verify(window)
        // Shown: its layouts size the content only then.
        window.visible = true
        const fixed = () => window.minimumWidth === window.width
                            && window.maximumWidth === window.width
                            && window.minimumHeight === window.height
                            && window.maximumHeight === window.height
        tryVerify(fixed)
        const before = window.height
        // The pointer's mode has a row more.
        AppSettings.mode = Catalog.mode("jiggler")
        tryVerify(() => window.height > before)
        tryVerify(fixed)
        // The keys of the cases after this one go to the test's window again.
        window.visible = false
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
    }
    function test_otherwiseItsSizeIsFree() {
        const window = createTemporaryObject(statusWindow, testCase)
        verify(window)
        compare(window.minimumHeight, 0)
        verify(window.maximumHeight > 10000)
    }
}
