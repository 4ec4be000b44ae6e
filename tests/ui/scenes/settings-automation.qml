import QtQuick
import Tovani.Ui
import Tovani.Test

// The Automation tab before any app was added.
Scene {
    name: "settings-automation"
    languages: ["de"]
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("automation")
    }
    SettingsView {
        anchors.fill: parent
    }
}
