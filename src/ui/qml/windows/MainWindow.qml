import QtQuick
import Tovani.Ui

TovaniWindow {
    title: "Tovani"
    width: 420
    height: 700

    MainView {
        anchors.fill: parent
    }
}
