import QtQuick
import QtQml.Models
import Tovani.Ui

// The program's commands as keyboard shortcuts of the window it is placed in.
Instantiator {
    model: AppCommands.entries
    delegate: Shortcut {
        required property var modelData
        sequence: modelData.shortcut
        enabled: modelData.shortcut !== ""
        context: Qt.WindowShortcut
        onActivated: AppCommands.trigger(modelData.id)
    }
}
