import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A button that draws only its content, shrunk to 0.94 while pressed and springing back.
AbstractButton {
    id: button
    padding: 0
    background: null
    hoverEnabled: true

    scale: pressed ? 0.94 : 1.0
    Behavior on scale {
        NumberAnimation {
            duration: Theme.duration(250)
            easing.type: Easing.OutBack
            easing.overshoot: 1.2
        }
    }
}
