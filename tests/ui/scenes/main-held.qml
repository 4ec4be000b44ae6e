import QtQuick
import Tovani.Ui
import Tovani.Test

// A session held while an app of the Automation list runs: the explanation line says what
// holds it.
Scene {
    name: "main-held"
    width: 420
    height: 700
    function prepare() {
        AppSettings.mode = Catalog.mode("keepAwake")
        Fixture.beginHolder("Firefox")
        for (let i = 0; i < 25; ++i)
            Fixture.tick(1)
    }
    MainView { anchors.fill: parent }
}
