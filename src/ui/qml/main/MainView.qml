import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// The one-screen control panel.
Item {
    Label {
        anchors.centerIn: parent
        text: SessionStatus.stateLabel
        color: Theme.secondary
    }
}
