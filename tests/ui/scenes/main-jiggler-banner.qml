import QtQuick
import Tovani.Ui
import Tovani.Test

// A pointer-nudging session running without pointer access: the banner, the countdown.
Scene {
    name: "main-jiggler-banner"
    width: 420
    height: 700
    function prepare() {
        Fixture.setPointerAccess(false)
        Fixture.answerPointerQuestion(1001)
        SessionController.toggle(0)
        Fixture.tick(1)
        Fixture.tick(2)
    }
    MainView { anchors.fill: parent }
}
