import QtQuick
import Tovani.Ui
import Tovani.Test

// The Automation tab's chooser of installed apps, narrowed to what "o" finds.
Scene {
    name: "settings-automation-chooser"
    names: ["Zoom", "Firefox", "Steam", "us.zoom.Zoom", "org.mozilla.firefox", "com.valvesoftware.Steam", "com.example.Gone"]
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("automation")
        AppSettings.automationApps = ["com.valvesoftware.Steam"]
        find("addApp").clicked()
    }
    SettingsView {
        anchors.fill: parent
    }
}
