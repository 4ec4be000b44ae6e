import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "main-smart-active"
    languages: ["de"]
    width: 420
    height: 700
    function prepare() {
        AppSettings.mode = Catalog.mode("smart")
        AppSettings.sessionPreset = Catalog.preset("hour1")
        Fixture.setIdleSeconds(34)
        SessionController.toggle(0)
        for (let i = 0; i < 25; ++i)
            Fixture.tick(1)
    }
    MainView { anchors.fill: parent }
}
