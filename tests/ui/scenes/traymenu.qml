import QtQuick
import Tovani.Ui
import Tovani.Test

Scene {
    name: "traymenu"
    width: menu.implicitWidth
    height: menu.implicitHeight
    TrayMenu { id: menu; anchors.fill: parent }
}
