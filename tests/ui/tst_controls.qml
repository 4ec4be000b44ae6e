import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The interval field and the custom-length steppers, typed into and stepped, over the real
// settings.
TestCase {
    id: testCase
    name: "Controls"
    when: windowShown
    width: 420
    height: 300
    visible: true

    Component {
        id: intervalField
        IntervalField {
            lower: 5
            upper: 3600
            seconds: AppSettings.intervalSeconds
            onSecondsPicked: (s) => AppSettings.intervalSeconds = s
        }
    }
    Component {
        id: durationPicker
        DurationPresetPicker {
            width: 380
            preset: AppSettings.sessionPreset
            customMinutes: AppSettings.customDurationMinutes
            onPresetPicked: (p) => AppSettings.sessionPreset = p
            onCustomMinutesPicked: (m) => AppSettings.customDurationMinutes = m
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function field(seconds) {
        AppSettings.intervalSeconds = seconds
        const f = createTemporaryObject(intervalField, testCase)
        verify(f)
        waitForRendering(f)
        return f
    }
    function type(f, text) {
        const number = findChild(f, "number")
        number.forceActiveFocus()
        number.selectAll()
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }
    function unit(f, index) {
        const segments = findChild(f, "unit")
        mouseClick(segments, index === 0 ? segments.width / 4 : segments.width * 3 / 4,
                   segments.height / 2)
    }
    function stepper(parent, name, up) {
        const s = findChild(parent, name)
        verify(s, name)
        // The arrows sit at the stepper's trailing edge, up above down.
        const arrows = s.children[s.children.length - 1]
        mouseClick(arrows, arrows.width / 2, up ? arrows.height / 4 : arrows.height * 3 / 4)
    }

    function test_startUnitAndShownValue_data() {
        return [
            { tag: "30 s", seconds: 30, shown: "30", minutes: false },
            { tag: "120 s", seconds: 120, shown: "2", minutes: true },
            { tag: "90 s", seconds: 90, shown: "90", minutes: false },
        ]
    }
    function test_startUnitAndShownValue(data) {
        const f = field(data.seconds)
        compare(findChild(f, "number").text, data.shown)
        compare(f.inMinutes, data.minutes)
    }

    function test_typedValues_data() {
        // Typed as the user's locale writes numbers: "1,200" in English is "1.200" in German.
        const locale = Qt.locale()
        return [
            { tag: "0 minutes", start: 120, text: "0", stored: 60 },
            { tag: "100 minutes", start: 120, text: "100", stored: 3600 },
            { tag: "2 seconds", start: 30, text: "2", stored: 5 },
            { tag: "not a number", start: 30, text: "abc", stored: 30 },
            { tag: "a fraction", start: 30, text: "7" + locale.decimalPoint + "5", stored: 30 },
            { tag: "grouped thousands", start: 30, text: "1" + locale.groupSeparator + "200", stored: 1200 },
            // Beyond 32 bits: the nearest allowed value, never what the low bits say.
            { tag: "three thousand million seconds", start: 30, text: "3000000000", stored: 3600 },
            { tag: "2^32 + 45 seconds", start: 30, text: "4294967341", stored: 3600 },
            { tag: "2^32 + 1 minutes", start: 120, text: "4294967297", stored: 3600 },
            { tag: "minus 2^32 + 45 seconds", start: 30, text: "-4294967251", stored: 5 },
            { tag: "a number of 25 digits", start: 30, text: "1000000000000000000000000", stored: 3600 },
        ]
    }
    function test_typedValues(data) {
        const f = field(data.start)
        type(f, data.text)
        compare(AppSettings.intervalSeconds, data.stored)
    }

    function test_switchingToMinutesRounds() {
        const f = field(5)
        unit(f, 1)
        compare(AppSettings.intervalSeconds, 60)
        compare(findChild(f, "number").text, "1")
        // Back to seconds changes nothing but the shown value.
        unit(f, 0)
        compare(AppSettings.intervalSeconds, 60)
        compare(findChild(f, "number").text, "60")

        AppSettings.intervalSeconds = 90
        unit(f, 1)
        compare(AppSettings.intervalSeconds, 120)
    }

    function test_theUnitStaysWhenTheValueChangesElsewhere() {
        const f = field(120)
        verify(f.inMinutes)
        AppSettings.intervalSeconds = 45
        verify(f.inMinutes)
        compare(findChild(f, "number").text, "1")
    }

    function test_stepping() {
        const f = field(120)
        stepper(f, "stepper", true)
        compare(AppSettings.intervalSeconds, 180)
        stepper(f, "stepper", false)
        stepper(f, "stepper", false)
        compare(AppSettings.intervalSeconds, 60)
        // One minute is the least in minutes.
        stepper(f, "stepper", false)
        compare(AppSettings.intervalSeconds, 60)
    }

    function test_customLengthSteppers() {
        AppSettings.sessionPreset = Catalog.preset("custom")
        AppSettings.customDurationMinutes = 90
        const picker = createTemporaryObject(durationPicker, testCase)
        waitForRendering(picker)
        stepper(picker, "hoursStepper", false)
        compare(AppSettings.customDurationMinutes, 30)
        AppSettings.customDurationMinutes = 5
        stepper(picker, "minutesStepper", false)
        compare(AppSettings.customDurationMinutes, 5)
        AppSettings.customDurationMinutes = 1435
        stepper(picker, "hoursStepper", true)
        stepper(picker, "minutesStepper", true)
        compare(AppSettings.customDurationMinutes, 1435)
    }
}
