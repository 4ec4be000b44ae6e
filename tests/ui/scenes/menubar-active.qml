import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "menubar-active"
    width: view.implicitWidth
    height: view.implicitHeight
    function prepare() {
        AppSettings.mode = Catalog.mode("jiggler")
        AppSettings.intervalSeconds = 45
        AppSettings.sessionPreset = Catalog.preset("custom")
        AppSettings.customDurationMinutes = 90
        SessionController.toggle(0)
        for (let i = 0; i < 3; ++i)
            Fixture.tick(5)
    }
    MenuBarView { id: view; anchors.fill: parent }
}
