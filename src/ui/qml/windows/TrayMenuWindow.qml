import QtQuick
import Tovani.Ui

PopupWindow {
    id: window
    //: The title of the tray icon's menu window
    title: qsTr("Tovani Menu")
    contentSize: Qt.size(menu.implicitWidth, menu.implicitHeight)

    TrayMenu {
        id: menu
        anchors.fill: parent
        onCloseRequested: window.close()
    }
    // Each opening starts with no row chosen.
    onVisibleChanged: menu.current = -1
}
