import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "question-pointer"
    width: view.implicitWidth
    height: view.implicitHeight
    function prepare() {
        Fixture.askPointerQuestion()
    }
    QuestionView {
        id: view
        anchors.fill: parent
        message: QuestionPrompt.message
        informative: QuestionPrompt.informative
        buttons: QuestionPrompt.buttons
    }
}
