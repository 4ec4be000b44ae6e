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
    //: The shortcut button while it waits for the keys
    readonly property string title: model.isRecording ? qsTr("Type shortcut…")
                                  : model.hasShortcut ? model.displayString : qsTr("Record Shortcut")
    spacing: 6

    SmallButton {
        objectName: "recordButton"
        text: recorder.title
        font.pixelSize: Theme.body.pixelSize
        font.weight: Font.Medium
        highlighted: recorder.model.isRecording
        implicitWidth: Math.max(130, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: 24
        Accessible.name: recorder.model.isRecording ? qsTr("Type shortcut")
                         //: What a screen reader calls the shortcut button; %1 is the shortcut, or Record Shortcut
                         : qsTr("Shortcut %1").arg(text)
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
        readonly property string toolTipText: qsTr("Remove shortcut")
        ToolTip.visible: hovered
        ToolTip.delay: 700
        ToolTip.text: toolTipText
        onClicked: recorder.model.clear()
    }
}
