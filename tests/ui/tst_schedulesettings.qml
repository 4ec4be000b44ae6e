import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The Schedule tab over the real settings: every edit is stored at once.
TestCase {
    id: testCase
    name: "ScheduleSettings"
    when: windowShown
    width: 600
    height: 700
    visible: true

    Component {
        id: scheduleView
        ScheduleSettingsView {
            width: 600
            height: 700
            // A week that starts on Monday, whatever the machine's locale.
            days: Catalog.weekdays("de_DE")
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
        AppSettings.scheduleEnabled = true
    }
    function makeView(properties) {
        const view = createTemporaryObject(scheduleView, testCase, properties || {})
        verify(view)
        waitForRendering(view)
        return view
    }
    // The rows in list order.
    function rows(view) {
        const found = []
        const section = findChild(view, "windowsSection")
        const queue = [section]
        while (queue.length > 0) {
            const item = queue.shift()
            if (item.objectName.startsWith("rule:"))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                queue.push(item.children[i])
        }
        return found.sort((a, b) => a.y - b.y)
    }
    function role(row, name) {
        return ScheduleRules.data(ScheduleRules.index(row, 0), {
            "ruleId": 257, "isEnabled": 258, "weekdays": 259, "startMinutes": 260,
            "endMinutes": 261 }[name])
    }
    function addWindow(view) {
        mouseClick(findChild(view, "addWindow"))
        // The new row takes its place in the layout.
        waitForRendering(view)
    }

    function test_aNewWindowHasTheDefaults() {
        const view = makeView()
        verify(findChild(view, "noWindows").visible)
        addWindow(view)
        verify(!findChild(view, "noWindows").visible)
        compare(rows(view).length, 1)
        compare(ScheduleRules.count, 1)
        compare(role(0, "isEnabled"), true)
        compare(role(0, "weekdays"), [2, 3, 4, 5, 6])
        compare(role(0, "startMinutes"), 540)
        compare(role(0, "endMinutes"), 1020)
        const row = rows(view)[0]
        compare(findChild(row, "from").minutes, 540)
        compare(findChild(row, "to").minutes, 1020)
        verify(findChild(row, "ruleEnabled").checked)
        compare(row.opacity, 1)
    }

    function test_weekdayChipsGoInAndOut() {
        const view = makeView()
        addWindow(view)
        const row = rows(view)[0]
        mouseClick(findChild(row, "day:7"))
        compare(role(0, "weekdays"), [2, 3, 4, 5, 6, 7])
        mouseClick(findChild(row, "day:2"))
        compare(role(0, "weekdays"), [3, 4, 5, 6, 7])
        verify(!findChild(row, "day:2").selected)
        verify(findChild(row, "day:7").selected)
    }

    function test_chipsFollowTheLocalesWeek_data() {
        return [
            { tag: "Monday first", locale: "de_DE", first: 2, last: 1 },
            { tag: "Sunday first", locale: "en_US", first: 1, last: 7 },
        ]
    }
    function test_chipsFollowTheLocalesWeek(data) {
        const view = makeView({ days: Catalog.weekdays(data.locale) })
        addWindow(view)
        const row = rows(view)[0]
        const chips = [1, 2, 3, 4, 5, 6, 7].map(d => findChild(row, "day:" + d))
        const xs = chips.map(c => c.mapToItem(row, 0, 0).x)
        compare(xs.indexOf(Math.min(...xs)) + 1, data.first)
        compare(xs.indexOf(Math.max(...xs)) + 1, data.last)
        // The same weekday numbers are stored either way.
        mouseClick(chips[0])
        compare(role(0, "weekdays"), [1, 2, 3, 4, 5, 6])
    }

    function test_timesAreTypedAndStepped() {
        const view = makeView()
        addWindow(view)
        const row = rows(view)[0]
        const from = findChild(row, "from")
        const to = findChild(row, "to")
        // An overnight window: 22:00 to 06:00.
        mouseClick(findChild(from, "part:0"))
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_2)
        compare(role(0, "startMinutes"), 22 * 60)
        mouseClick(findChild(to, "part:0"))
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_6)
        compare(role(0, "endMinutes"), 6 * 60)
        // Two digits moved on to the minutes; the arrow keys step them.
        keyClick(Qt.Key_Up)
        compare(role(0, "endMinutes"), 6 * 60 + 1)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Down)
        compare(role(0, "endMinutes"), 5 * 60 + 1)
        compare(to.minutes, 5 * 60 + 1)
    }

    function test_switchingARowOffDimsIt() {
        const view = makeView()
        addWindow(view)
        const row = rows(view)[0]
        mouseClick(findChild(row, "ruleEnabled"))
        compare(role(0, "isEnabled"), false)
        compare(row.opacity, 0.55)
        verify(!findChild(row, "ruleEnabled").checked)
    }

    function test_deleteRemovesExactlyThatWindow_data() {
        return [{ tag: "first", row: 0 }, { tag: "middle", row: 1 }, { tag: "last", row: 2 }]
    }
    function test_deleteRemovesExactlyThatWindow(data) {
        const view = makeView()
        for (let i = 0; i < 3; ++i)
            addWindow(view)
        const ids = [0, 1, 2].map(r => role(r, "ruleId"))
        mouseClick(findChild(rows(view)[data.row], "deleteRule"))
        waitForRendering(view)
        const expected = ids.filter((id, r) => r !== data.row)
        compare([0, 1].map(r => role(r, "ruleId")), expected)
        compare(ScheduleRules.count, 2)
        compare(rows(view).length, 2)
    }

    function test_switchedOffTheWindowsAreDimmedAndKept() {
        const view = makeView()
        addWindow(view)
        mouseClick(findChild(view, "scheduleEnabled").control)
        verify(!AppSettings.scheduleEnabled)
        const section = findChild(view, "windowsSection")
        verify(!section.enabled)
        verify(section.opacity < 1)
        mouseClick(findChild(view, "addWindow"))
        compare(ScheduleRules.count, 1)
        mouseClick(findChild(view, "scheduleEnabled").control)
        verify(section.enabled)
        compare(ScheduleRules.count, 1)
    }
}
