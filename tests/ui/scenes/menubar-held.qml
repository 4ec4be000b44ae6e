import QtQuick
import Tovani.Ui
import Tovani.Test

// A session held while an app of the Automation list runs: the state line says what holds it.
Scene {
    name: "menubar-held"
    width: view.implicitWidth
    height: view.implicitHeight
    function prepare() {
        AppSettings.mode = Catalog.mode("keepAwake")
        Fixture.beginHolder("Firefox")
        for (let i = 0; i < 3; ++i)
            Fixture.tick(5)
    }
    MenuBarView { id: view; anchors.fill: parent }
}
