import QtQuick
import Tovani.Ui
import Tovani.Test

// The Automation tab with two apps, one since uninstalled, and sessions of their own mode and
// length.
Scene {
    name: "settings-automation-apps"
    names: ["Zoom", "Firefox", "Steam", "us.zoom.Zoom", "org.mozilla.firefox", "com.valvesoftware.Steam", "com.example.Gone"]
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("automation")
        AppSettings.automationApps = ["us.zoom.Zoom", "org.mozilla.firefox", "com.example.Gone"]
        AppSettings.automaticMode = 3 // Display Awake
        AppSettings.automaticDurationMinutes = 240
    }
    SettingsView {
        anchors.fill: parent
    }
}
