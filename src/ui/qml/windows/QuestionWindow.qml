import QtQuick
import Tovani.Ui

TovaniWindow {
    id: window
    title: "Tovani"
    width: view.implicitWidth
    height: view.implicitHeight

    // The wrapped text makes the content taller once the window exists. The size limits are
    // widened before the window grows and narrowed after: a window manager refuses a size
    // outside the limits it holds, and kept the buttons cut off.
    readonly property int wantedHeight: view.implicitHeight
    onWantedHeightChanged: {
        minimumHeight = Math.min(minimumHeight, wantedHeight)
        maximumHeight = Math.max(maximumHeight, wantedHeight)
        height = wantedHeight
        minimumHeight = wantedHeight
        maximumHeight = wantedHeight
    }

    QuestionView {
        id: view
        anchors.fill: parent
        message: QuestionPrompt.message
        informative: QuestionPrompt.informative
        buttons: QuestionPrompt.buttons
        onAnswered: (index) => QuestionPrompt.answer(index)
    }
    // Wherever the focus is, as a dialog's Escape is.
    Shortcut {
        sequence: "Escape"
        onActivated: QuestionPrompt.answer(QuestionPrompt.buttons.length - 1)
    }
}
