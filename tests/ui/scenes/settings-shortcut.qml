import QtQuick
import Tovani.Ui
import Tovani.Test

// The Shortcut tab with the default shortcut.
Scene {
    name: "settings-shortcut"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("shortcut")
    }
    SettingsView {
        anchors.fill: parent
    }
}
