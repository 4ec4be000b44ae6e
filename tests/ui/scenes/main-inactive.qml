import QtQuick
import Tovani.Ui

Scene {
    name: "main-inactive"
    languages: ["de", "ar"]
    width: 420
    height: 700
    MainView { anchors.fill: parent }
}
