import QtQuick
import Tovani.Ui

PopupWindow {
    id: window
    title: "Tovani Status"
    width: view.implicitWidth
    height: view.implicitHeight

    MenuBarView {
        id: view
        anchors.fill: parent
        onCloseRequested: window.close()
    }
}
