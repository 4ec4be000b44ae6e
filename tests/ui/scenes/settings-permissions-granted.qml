import QtQuick
import Tovani.Ui
import Tovani.Test

// The Permissions tab once the pointer may be moved.
Scene {
    name: "settings-permissions-granted"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("permissions")
    }
    SettingsView {
        anchors.fill: parent
    }
}
