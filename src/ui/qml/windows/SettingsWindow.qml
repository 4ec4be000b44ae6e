import QtQuick
import Tovani.Ui

TovaniWindow {
    title: qsTr("Tovani Settings")
    width: 600
    height: 500

    SettingsView {
        anchors.fill: parent
    }
}
