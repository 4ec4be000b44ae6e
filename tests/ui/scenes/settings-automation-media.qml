import QtQuick
import Tovani.Ui
import Tovani.Test

// The Automation tab with sessions held while any sound plays and while a window is full
// screen.
Scene {
    name: "settings-automation-media"
    names: ["Zoom", "Firefox", "Steam", "us.zoom.Zoom", "org.mozilla.firefox", "com.valvesoftware.Steam", "com.example.Gone"]
    width: 600
    height: 700
    function prepare() {
        SettingsRouter.tab = Catalog.tab("automation")
        AppSettings.automationApps = ["us.zoom.Zoom"]
        AppSettings.holdWhileMediaPlays = true
        AppSettings.mediaAnySound = true
        AppSettings.mediaGraceSeconds = 60
        AppSettings.holdWhileFullScreen = true
    }
    SettingsView {
        anchors.fill: parent
    }
}
