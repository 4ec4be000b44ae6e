import QtQuick
import Tovani.Ui
import Tovani.Test

// The Automation tab on a desktop that does not tell which window is full screen (GNOME on
// Wayland): said plainly, with no switch that would do nothing.
Scene {
    name: "settings-automation-nofullscreen"
    width: 600
    height: 700
    function prepare() {
        SettingsRouter.tab = Catalog.tab("automation")
        Fixture.setFullScreenDetectable(false)
    }
    SettingsView {
        anchors.fill: parent
    }
}
