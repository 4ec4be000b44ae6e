import QtQuick
import Tovani.Ui

PopupWindow {
    id: window
    //: The title of the tray icon's status window
    title: qsTr("Tovani Status")
    contentSize: Qt.size(view.implicitWidth, view.implicitHeight)

    MenuBarView {
        id: view
        anchors.fill: parent
        onCloseRequested: window.close()
    }
}
