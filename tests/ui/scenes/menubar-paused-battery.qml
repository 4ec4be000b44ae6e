import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "menubar-paused-battery"
    width: view.implicitWidth
    height: view.implicitHeight
    function prepare() {
        AppSettings.mode = Catalog.mode("keepAwake")
        AppSettings.pauseOnBattery = true
        Fixture.setBattery(64, true)
        SessionController.toggle(0)
    }
    MenuBarView { id: view; anchors.fill: parent; updatesAvailable: true }
}
