import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "menubar-inactive"
    width: view.implicitWidth
    height: view.implicitHeight
    function prepare() {
        AppSettings.showMenuBarCountdown = true
    }
    MenuBarView { id: view; anchors.fill: parent }
}
