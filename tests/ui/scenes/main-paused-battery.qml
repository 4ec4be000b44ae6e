import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "main-paused-battery"
    width: 420
    height: 700
    function prepare() {
        AppSettings.mode = Catalog.mode("keepAwake")
        AppSettings.sessionPreset = Catalog.preset("hours2")
        AppSettings.pauseOnBattery = true
        Fixture.setBattery(64, true)
        SessionController.toggle(0)
    }
    MainView { anchors.fill: parent }
}
