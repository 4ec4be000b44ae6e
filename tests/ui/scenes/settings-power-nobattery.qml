import QtQuick
import Tovani.Ui
import Tovani.Test

// The Power tab on a computer without a battery.
Scene {
    name: "settings-power-nobattery"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("power")
    }
    SettingsView {
        anchors.fill: parent
    }
}
