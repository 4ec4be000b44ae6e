import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The Power tab over the real settings and battery monitor.
TestCase {
    id: testCase
    name: "PowerSettings"
    when: windowShown
    width: 600
    height: 500
    visible: true

    Component {
        id: powerView
        PowerSettingsView {
            width: 600
            height: 500
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView() {
        const view = createTemporaryObject(powerView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }
    function arrow(stepper, up) {
        const arrows = stepper.children[stepper.children.length - 1]
        mouseClick(arrows, arrows.width / 2, up ? arrows.height / 4 : arrows.height * 3 / 4)
    }

    function test_powerSourceFollowsTheBattery() {
        const view = makeView()
        const footer = findChild(findChild(view, "batterySection"), "footer")
        compare(findChild(view, "powerSource").text, "No battery — always on power adapter")
        verify(footer.visible)
        compare(footer.text, "This computer has no battery, so these options never take effect.")
        // The adapter is pulled while the tab is open.
        Fixture.setBattery(82, false)
        verify(!footer.visible)
        Fixture.setBattery(82, true)
        verify(findChild(view, "powerSource").text.endsWith("On battery"))
        verify(findChild(view, "powerSource").text.startsWith("82%"))
    }

    function test_thresholdStepperFollowsStopOnLowBattery() {
        const view = makeView()
        const stepper = findChild(view, "thresholdStepper")
        verify(!AppSettings.stopOnLowBattery)
        verify(!stepper.enabled)
        arrow(stepper, true)
        compare(AppSettings.lowBatteryThreshold, 20)

        mouseClick(findChild(view, "stopOnLowBattery").control)
        verify(AppSettings.stopOnLowBattery)
        verify(stepper.enabled)
        compare(stepper.label, "20%")
        arrow(stepper, true)
        compare(AppSettings.lowBatteryThreshold, 25)
        compare(stepper.label, "25%")
    }

    function test_thresholdStepperBounds_data() {
        return [
            { tag: "up to 50", start: 45, up: true, clicks: 3, result: 50 },
            { tag: "down to 5", start: 15, up: false, clicks: 4, result: 5 },
            { tag: "steps of 5", start: 20, up: false, clicks: 1, result: 15 },
        ]
    }
    function test_thresholdStepperBounds(data) {
        AppSettings.stopOnLowBattery = true
        AppSettings.lowBatteryThreshold = data.start
        const view = makeView()
        const stepper = findChild(view, "thresholdStepper")
        for (let i = 0; i < data.clicks; ++i)
            arrow(stepper, data.up)
        compare(AppSettings.lowBatteryThreshold, data.result)
        compare(stepper.label, data.result + "%")
    }

    function test_togglesWriteTheirSetting_data() {
        return [
            { tag: "pause on battery", name: "pauseOnBattery" },
            { tag: "idle only", name: "onlyWhenIdle" },
        ]
    }
    function test_togglesWriteTheirSetting(data) {
        const view = makeView()
        const before = AppSettings[data.name]
        mouseClick(findChild(view, data.name).control)
        compare(AppSettings[data.name], !before)
    }
}
