import QtQuick
import Tovani.Ui
import Tovani.Test

// The Shortcut tab while it records a new shortcut.
Scene {
    name: "settings-shortcut-recording"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("shortcut")
        ShortcutRecorderModel.startRecording()
    }
    SettingsView {
        anchors.fill: parent
    }
}
