import QtQuick
import Tovani.Ui

TovaniWindow {
    title: "Tovani"
    width: view.implicitWidth
    height: view.implicitHeight

    QuestionView {
        id: view
        anchors.fill: parent
        message: QuestionPrompt.message
        informative: QuestionPrompt.informative
        buttons: QuestionPrompt.buttons
        onAnswered: (index) => QuestionPrompt.answer(index)
    }
}
