import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// A question to the user: the texts, the buttons in their order with the first as default, and
// the answer by click, Return and Escape.
TestCase {
    id: testCase
    name: "QuestionView"
    when: windowShown
    width: 460
    height: 260
    visible: true

    Component {
        id: questionView
        QuestionView {
            message: "Allow Tovani to move the pointer"
            informative: "First paragraph.\n\nSecond paragraph."
            buttons: ["Grant Access…", "Start Without Moving", "Cancel"]
        }
    }
    SignalSpy {
        id: answers
        signalName: "answered"
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView() {
        const view = createTemporaryObject(questionView, testCase)
        verify(view)
        answers.clear()
        answers.target = view
        view.forceActiveFocus()
        waitForRendering(view)
        return view
    }
    function button(view, title) {
        const found = findChild(view, "button:" + title)
        verify(found, "no button " + title)
        return found
    }

    function test_textsAndButtons() {
        const view = makeView()
        compare(findChild(view, "message").text, "Allow Tovani to move the pointer")
        compare(findChild(view, "informative").text, "First paragraph.\n\nSecond paragraph.")
        const grant = button(view, "Grant Access…")
        const start = button(view, "Start Without Moving")
        const cancel = button(view, "Cancel")
        // Left to right in the order given; the first is the default.
        verify(grant.x < start.x && start.x < cancel.x)
        verify(grant.isDefault && !start.isDefault && !cancel.isDefault)
        compare(grant.background.color, Theme.accent)
    }

    function test_answers_data() {
        return [
            { tag: "click the second", key: 0, click: "Start Without Moving", index: 1 },
            { tag: "Return takes the default", key: Qt.Key_Return, click: "", index: 0 },
            { tag: "Escape takes the last", key: Qt.Key_Escape, click: "", index: 2 },
            // Tabbed to, a button answers for itself.
            { tag: "Return on a focused button", key: Qt.Key_Return, focus: "Cancel", index: 2 },
            { tag: "Space on a focused button", key: Qt.Key_Space, focus: "Start Without Moving",
              index: 1 },
            { tag: "Escape on a focused button", key: Qt.Key_Escape, focus: "Grant Access…",
              index: 2 }
        ]
    }
    function test_answers(data) {
        const view = makeView()
        if (data.focus)
            button(view, data.focus).forceActiveFocus(Qt.TabFocusReason)
        if (data.click)
            mouseClick(button(view, data.click))
        else
            keyClick(data.key)
        compare(answers.count, 1)
        compare(answers.signalArguments[0][0], data.index)
    }
}
