import QtQuick
import Tovani.Ui

Scene {
    name: "main-custom-length"
    width: 420
    height: 700
    function prepare() {
        AppSettings.mode = Catalog.mode("displayAwake")
        AppSettings.sessionPreset = Catalog.preset("custom")
        AppSettings.customDurationMinutes = 90
    }
    MainView { anchors.fill: parent }
}
