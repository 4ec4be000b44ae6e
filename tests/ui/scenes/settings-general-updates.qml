import QtQuick
import Tovani.Ui
import Tovani.Test

// The General tab scrolled to its end: notifications refused, updates, and the reset.
Scene {
    name: "settings-general-updates"
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("general")
        Fixture.setNotificationAnswer(0)
        const page = find("generalSettings")
        page.setNotifications(true)
        page.ScrollBar.vertical.position = 1
    }
    SettingsView {
        anchors.fill: parent
    }
}
