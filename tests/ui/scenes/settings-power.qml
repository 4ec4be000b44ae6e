import QtQuick
import Tovani.Ui
import Tovani.Test

// The Power tab on a laptop running on its battery, stopping a session at 20 %.
Scene {
    name: "settings-power"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("power")
        Fixture.setBattery(82, true)
        AppSettings.stopOnLowBattery = true
    }
    SettingsView {
        anchors.fill: parent
    }
}
