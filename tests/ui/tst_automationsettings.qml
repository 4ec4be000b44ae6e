import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The Automation tab over the real settings and the fixture's installed apps (Firefox, Steam,
// Zoom, and a helper hidden from menus): every edit is stored at once.
TestCase {
    id: testCase
    name: "AutomationSettings"
    when: windowShown
    width: 600
    height: 700
    visible: true

    Component {
        id: automationView
        AutomationSettingsView {
            width: 600
            height: 700
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView() {
        const view = createTemporaryObject(automationView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }
    function item(view, name) {
        const found = findChild(view, name)
        verify(found, "no item " + name)
        return found
    }
    // The chooser's entries, by name.
    function choiceNames() {
        return AutomationApps.choices.map(c => c.name)
    }
    // Opens a picker's menu and chooses the entry with that title.
    function choose(picker, title) {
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
        fail("no entry " + title)
    }

    function test_appsAreAddedFromTheChooserAndRemoved() {
        const view = makeView()
        verify(item(view, "noApps").visible)
        mouseClick(item(view, "addApp"))
        const chooser = item(view, "appChooser")
        tryVerify(() => chooser.opened)
        // What the launcher shows, by name; the hidden helper is not among them.
        compare(choiceNames(), ["Firefox", "Steam", "Zoom"])
        const search = item(chooser.contentItem, "search")
        verify(search.activeFocus)
        keyClick(Qt.Key_Z)
        keyClick(Qt.Key_O)
        compare(choiceNames(), ["Zoom"])
        const choice = item(chooser.contentItem, "choice:us.zoom.Zoom")
        mouseClick(choice)
        tryVerify(() => !chooser.visible)
        compare(AppSettings.automationApps, ["us.zoom.Zoom"])
        verify(!item(view, "noApps").visible)
        const row = item(view, "app:us.zoom.Zoom")
        compare(row.name, "Zoom")

        // Opened again: what is in the list is no longer offered, and the search starts over.
        mouseClick(item(view, "addApp"))
        tryVerify(() => chooser.opened)
        compare(choiceNames(), ["Firefox", "Steam"])
        compare(search.text, "")
        chooser.close()

        mouseClick(item(row, "remove"))
        compare(AppSettings.automationApps, [])
        tryVerify(() => item(view, "noApps").visible)
    }

    function test_anAppNoLongerInstalledKeepsItsPlace() {
        AppSettings.automationApps = ["org.example.Gone"]
        const view = makeView()
        const row = item(view, "app:org.example.Gone")
        compare(row.name, "org.example.Gone")
        verify(!row.installed)
    }

    function test_modeAndLengthOfAutomaticSessions() {
        const view = makeView()
        const mode = item(view, "automaticMode")
        compare(item(mode, "chosenTitle").text, "Same as Tovani's Mode")
        choose(mode, "Display Awake")
        compare(Catalog.automaticModes[AppSettings.automaticMode].title, "Display Awake")
        const length = item(view, "automaticLength")
        compare(item(length, "chosenTitle").text, "Until It Ends")
        choose(length, "2 hr")
        compare(AppSettings.automaticDurationMinutes, 120)
        // A length set elsewhere is among the choices.
        AppSettings.automaticDurationMinutes = 90
        compare(item(length, "chosenTitle").text, "1 hr 30 min")
    }

    function test_mediaAndFullScreen() {
        const view = makeView()
        const media = item(view, "holdWhileMediaPlays")
        verify(!media.checked)
        const kind = item(view, "mediaKind")
        verify(!kind.enabled)
        mouseClick(media.control)
        verify(AppSettings.holdWhileMediaPlays)
        verify(kind.enabled)
        compare(item(kind, "chosenTitle").text, "Only video and full-screen players")
        choose(kind, "Any sound")
        verify(AppSettings.mediaAnySound)
        const grace = item(view, "mediaGrace")
        compare(grace.label, "30 s")
        grace.step(1)
        compare(AppSettings.mediaGraceSeconds, 40)

        const fullScreen = item(view, "holdWhileFullScreen")
        verify(fullScreen.visible)
        verify(!item(view, "fullScreenUnavailable").visible)
        mouseClick(fullScreen.control)
        verify(AppSettings.holdWhileFullScreen)
    }

    // Where the desktop does not tell, the tab says so instead of offering the switch.
    function test_fullScreenNotAvailable() {
        const view = makeView()
        Fixture.setFullScreenDetectable(false)
        tryVerify(() => !item(view, "holdWhileFullScreen").visible)
        verify(item(view, "fullScreenUnavailable").visible)
    }
}
