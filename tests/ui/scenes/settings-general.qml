import QtQuick
import Tovani.Ui
import Tovani.Test

// The General tab after launch at login failed on a read-only autostart folder.
Scene {
    name: "settings-general"
    languages: ["de", "ar"]
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("general")
        Fixture.setAutostartWritable(false)
        find("generalSettings").setLaunchAtLogin(true)
    }
    SettingsView {
        anchors.fill: parent
    }
}
