import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A whole number in the user's locale (with its digit grouping), typed at the trailing edge.
// A finished edit that reads as a whole number is offered through `edited`, held to what an
// int can say (a larger one stands for the largest, never for what its low bits say); anything
// else puts the shown value back.
TextField {
    id: field
    property int value
    signal edited(int value)

    horizontalAlignment: TextInput.AlignRight
    font: Theme.body
    selectByMouse: true
    implicitHeight: 22
    topPadding: 2
    bottomPadding: 2
    leftPadding: 6
    rightPadding: 6
    color: Theme.primary
    background: Rectangle {
        radius: 5
        color: Theme.controlBackground
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.alpha(Theme.accent, 0.8) : Theme.separator
    }
    text: format(value)

    function format(v) {
        return Number(v).toLocaleString(Qt.locale(), 'f', 0)
    }
    function parse(text) {
        try {
            const v = Number.fromLocaleString(Qt.locale(), text.trim())
            return Number.isInteger(v) ? v : NaN
        } catch (error) {
            return NaN
        }
    }

    onValueChanged: if (!activeFocus) text = format(value)
    onEditingFinished: {
        const v = parse(text)
        if (!isNaN(v))
            edited(Math.max(-2147483648, Math.min(2147483647, v)))
        text = format(value)
    }
    onActiveFocusChanged: if (!activeFocus) text = format(value)
}
