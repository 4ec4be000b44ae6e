import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A value changed in steps by a pair of small arrows, optionally after a label. It shows
// `value` and asks for a new one through `stepped`; the owner decides what is stored.
RowLayout {
    id: stepper
    property int value
    property int from: 0
    property int to: 100
    property int stepSize: 1
    property string label
    property string accessibleName: label
    property font font: Theme.callout
    signal stepped(int value)

    spacing: 4
    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibleName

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
        canStepUp: stepper.value < stepper.to
        canStepDown: stepper.value > stepper.from
        onUp: stepper.step(1)
        onDown: stepper.step(-1)
    }
}
