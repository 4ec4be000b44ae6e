import QtQuick
import Tovani.Ui
import Tovani.Test

// The Permissions tab before the desktop let Tovani move the pointer.
Scene {
    name: "settings-permissions"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("permissions")
        Fixture.setPointerAccess(false)
    }
    SettingsView {
        anchors.fill: parent
    }
}
