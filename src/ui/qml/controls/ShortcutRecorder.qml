import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The shortcut control: the main button shows the shortcut and starts or ends a recording (in
// the accent colour while it records); the remove button clears the shortcut. The recording
// itself is the model's.
RowLayout {
    id: recorder
    property QtObject model: ShortcutRecorderModel
    readonly property string title: model.isRecording ? "Type shortcut…"
                                  : model.hasShortcut ? model.displayString : "Record Shortcut"
    spacing: 6

    SmallButton {
        objectName: "recordButton"
        text: recorder.title
        font.pixelSize: Theme.body.pixelSize
        font.weight: Font.Medium
        highlighted: recorder.model.isRecording
        implicitWidth: Math.max(130, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: 24
        Accessible.name: recorder.model.isRecording ? "Type shortcut" : "Shortcut " + text
        onClicked: {
            // Only key presses to this window are recorded.
            recorder.model.window = recorder.Window.window
            recorder.model.toggleRecording()
        }
    }
    BorderlessButton {
        objectName: "removeShortcut"
        visible: recorder.model.hasShortcut && !recorder.model.isRecording
        symbol: "xmark.circle.fill"
        tint: Theme.secondary
        Accessible.name: toolTipText
        readonly property string toolTipText: "Remove shortcut"
        ToolTip.visible: hovered
        ToolTip.delay: 700
        ToolTip.text: toolTipText
        onClicked: recorder.model.clear()
    }
}
