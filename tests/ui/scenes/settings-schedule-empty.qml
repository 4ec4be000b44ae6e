import QtQuick
import Tovani.Ui
import Tovani.Test

// The Schedule tab switched off, without windows.
Scene {
    name: "settings-schedule-empty"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("schedule")
    }
    SettingsView {
        anchors.fill: parent
    }
}
