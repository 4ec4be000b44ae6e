import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A time of day to the minute, in the locale's clock, edited one part at a time: click or tab
// to a part (hours, minutes, AM/PM), then type digits or step with the arrow keys or the
// arrows. Shows `minutes` (after midnight) and asks for a new time through `picked`.
FocusScope {
    id: field
    property int minutes
    // Empty: the user's locale.
    property string localeName: ""
    property string accessibleName
    signal picked(int minutes)

    // The part being edited (TimeFieldRules.Part: 0 hour, 1 minute, 2 day period), -1 none.
    property int selectedPart: -1
    property string typedDigits: ""
    readonly property var parts: TimeFieldRules.parts(minutes, localeName)
    readonly property bool twelveHours: TimeFieldRules.usesTwelveHours(localeName)
    readonly property var editableParts: parts.filter(p => p.part >= 0).map(p => p.part)

    implicitWidth: frame.implicitWidth + 4 + arrows.implicitWidth
    implicitHeight: 22
    activeFocusOnTab: true
    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibleName
    Accessible.description: TimeFieldRules.text(minutes, localeName)

    function select(part) {
        selectedPart = part
        typedDigits = ""
    }
    function moveSelection(delta) {
        const at = editableParts.indexOf(selectedPart)
        const next = at + delta
        if (next >= 0 && next < editableParts.length)
            select(editableParts[next])
    }
    function step(delta) {
        if (selectedPart < 0)
            select(editableParts[0])
        typedDigits = ""
        picked(TimeFieldRules.stepped(minutes, selectedPart, delta))
    }
    // A digit for the hours or the minutes: it extends what was typed when that still makes a
    // value, else starts anew; two digits move on to the next part.
    function typeDigit(digit) {
        if (selectedPart !== 0 && selectedPart !== 1)
            return
        let digits = typedDigits + digit
        let time = TimeFieldRules.typed(minutes, selectedPart, digits, twelveHours)
        if (time < 0) {
            digits = digit
            time = TimeFieldRules.typed(minutes, selectedPart, digits, twelveHours)
        }
        typedDigits = time < 0 ? "" : digits
        if (time >= 0)
            picked(time)
        if (digits.length === 2 && time >= 0)
            moveSelection(1)
    }

    onActiveFocusChanged: {
        if (activeFocus && selectedPart < 0)
            select(editableParts[0])
        else if (!activeFocus)
            select(-1)
    }
    Keys.onUpPressed: step(1)
    Keys.onDownPressed: step(-1)
    Keys.onLeftPressed: moveSelection(-1)
    Keys.onRightPressed: moveSelection(1)
    Keys.onPressed: (event) => {
        if (event.text.length !== 1)
            return
        if (event.text >= "0" && event.text <= "9") {
            typeDigit(event.text)
            event.accepted = true
        } else if (selectedPart === 2) {
            const time = TimeFieldRules.typedDayPeriod(minutes, event.text, localeName)
            if (time >= 0)
                picked(time)
            event.accepted = true
        } else if (event.text === ":" || event.text === "." || event.text === " ") {
            moveSelection(1)
            event.accepted = true
        }
    }

    Rectangle {
        id: frame
        implicitWidth: row.implicitWidth + 10
        height: parent.height
        radius: 5
        color: Theme.controlBackground
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.alpha(Theme.accent, 0.8) : Theme.separator
        opacity: field.enabled ? 1 : 0.5

        Row {
            id: row
            anchors.centerIn: parent
            Repeater {
                model: field.parts
                delegate: Label {
                    required property var modelData
                    readonly property bool editable: modelData.part >= 0
                    readonly property bool selected: field.activeFocus && modelData.part === field.selectedPart
                    objectName: editable ? "part:" + modelData.part : ""
                    text: modelData.text
                    font.pixelSize: Theme.body.pixelSize
                    color: selected ? "#ffffff" : Theme.primary
                    leftPadding: editable ? 1 : 0
                    rightPadding: editable ? 1 : 0
                    background: Rectangle {
                        visible: parent.selected
                        radius: 3
                        color: Theme.accent
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: parent.editable
                        onClicked: {
                            field.forceActiveFocus()
                            field.select(parent.modelData.part)
                        }
                    }
                }
            }
        }
    }

    StepperArrows {
        id: arrows
        x: frame.width + 4
        onUp: {
            field.forceActiveFocus()
            field.step(1)
        }
        onDown: {
            field.forceActiveFocus()
            field.step(-1)
        }
    }
}
