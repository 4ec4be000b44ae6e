import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The tray icon's context menu: the program's commands in their order, by pointer and by keys.
TestCase {
    id: testCase
    name: "TrayMenu"
    when: windowShown
    width: 260
    height: 220
    visible: true

    Component {
        id: trayMenu
        TrayMenu {}
    }
    SignalSpy {
        id: closeSpy
        signalName: "closeRequested"
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
        AppSettings.mode = Catalog.mode("keepAwake")
    }
    function makeMenu() {
        const menu = createTemporaryObject(trayMenu, testCase)
        verify(menu)
        closeSpy.clear()
        closeSpy.target = menu
        menu.forceActiveFocus()
        waitForRendering(menu)
        return menu
    }
    function row(menu, title) {
        const found = findChild(menu, "command:" + title)
        verify(found, "no row " + title)
        return found
    }

    function test_theCommandsInTheirOrderWithTheirKeys() {
        const menu = makeMenu()
        const entries = AppCommands.entries
        compare(entries.map(e => e.title),
                ["Settings…", "Show Tovani", "Start / Stop", "Pause / Resume", "Quit Tovani"])
        for (const entry of entries) {
            const shown = row(menu, entry.title)
            compare(findChild(shown, "shortcutText").text, entry.shortcut)
            verify(shown.mapToItem(menu, 0, shown.height).y <= menu.height)
        }
        // Quit is set apart from the rest.
        const quitTop = row(menu, "Quit Tovani").mapToItem(menu, 0, 0).y
        const pauseBottom = row(menu, "Pause / Resume").mapToItem(menu, 0, 0).y
                            + row(menu, "Pause / Resume").height
        verify(quitTop - pauseBottom > 4)
    }

    function test_aClickClosesTheMenuThenRunsTheCommand() {
        const menu = makeMenu()
        mouseClick(row(menu, "Start / Stop"))
        compare(closeSpy.count, 1)
        verify(SessionStatus.isInactive)
        tryVerify(() => SessionStatus.isActive)
    }

    function test_arrowKeysAndReturn() {
        const menu = makeMenu()
        compare(menu.current, -1)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        verify(row(menu, "Show Tovani").lit)
        verify(!row(menu, "Settings…").lit)
        // Up from the top wraps to the bottom, down from the bottom to the top.
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        verify(row(menu, "Quit Tovani").lit)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        verify(row(menu, "Show Tovani").lit)
        keyClick(Qt.Key_Return)
        compare(closeSpy.count, 1)
        tryCompare(Fixture, "shownWindows", ["main"])
    }
}
