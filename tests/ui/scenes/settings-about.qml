import QtQuick
import Tovani.Ui
import Tovani.Test

// The About tab of a build that names its website and support address.
Scene {
    name: "settings-about"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("about")
        find("about").identity = Fixture.identityWith({
            "CFBundleShortVersionString": "2.1", "CFBundleVersion": "57",
            "TNWebsiteURL": "https://tovani.app", "TNSupportEmail": "help@tovani.app"})
    }
    SettingsView {
        anchors.fill: parent
    }
}
