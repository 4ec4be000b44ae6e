import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A value changed in steps by a pair of small arrows, optionally after a label. It shows
// `value` and asks for a new one through `stepped`; the owner decides what is stored. With the
// focus, the arrow keys step it; a screen reader steps it with its increase and decrease.
RowLayout {
    id: stepper
    property int value
    property int from: 0
    property int to: 100
    property int stepSize: 1
    property string label
    property string accessibleName: label
    // What the value counts, said after the name ("percent").
    property string unit
    property font font: Theme.callout
    signal stepped(int value)
    // Read by screen readers under these names.
    readonly property int minimumValue: from
    readonly property int maximumValue: to

    spacing: 4
    activeFocusOnTab: true
    Accessible.role: Accessible.SpinBox
    //: What a screen reader calls a stepper: %1 is what it sets, %2 the unit of its value
    //: ("percent", "seconds")
    Accessible.name: unit !== "" ? qsTr("%1, %2").arg(accessibleName).arg(unit) : accessibleName
    Accessible.onIncreaseAction: step(1)
    Accessible.onDecreaseAction: step(-1)
    Keys.onUpPressed: step(1)
    Keys.onDownPressed: step(-1)

    function step(direction) {
        const next = Math.max(from, Math.min(to, value + direction * stepSize))
        if (next !== value)
            stepped(next)
    }

    Label {
        visible: stepper.label !== ""
        text: stepper.label
        font: stepper.font
        color: stepper.enabled ? Theme.primary : Theme.secondary
    }

    StepperArrows {
        focusShown: stepper.activeFocus
        canStepUp: stepper.value < stepper.to
        canStepDown: stepper.value > stepper.from
        onUp: stepper.step(1)
        onDown: stepper.step(-1)
    }
}
