import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A popup of the tray icon: a frameless window above the others, sized by its content, in the
// program's colours with a hairline edge; Escape closes it. Its owner places and shows it, and
// hides it when it loses the focus.
ApplicationWindow {
    id: window
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // The size its content asks for.
    property size contentSize
    // Set by its owner where the window cannot be placed (Wayland without a layer shell): its
    // minimum and maximum sizes are then its size, which tiling compositors float. Both follow
    // the content, since a window does not grow past its maximum nor shrink below its minimum.
    property bool fixedSize: false
    width: contentSize.width
    height: contentSize.height
    minimumWidth: fixedSize ? contentSize.width : 0
    minimumHeight: fixedSize ? contentSize.height : 0
    maximumWidth: fixedSize ? contentSize.width : 16777215
    maximumHeight: fixedSize ? contentSize.height : 16777215
    // Right-to-left languages read the layouts from the right.
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    color: Theme.windowBackground
    palette.window: Theme.windowBackground
    palette.windowText: Theme.primary
    palette.base: Theme.controlBackground
    palette.text: Theme.primary
    palette.button: Theme.controlBackground
    palette.buttonText: Theme.primary
    palette.highlight: Theme.highlight
    palette.highlightedText: "#ffffff"
    palette.toolTipBase: Theme.controlBackground
    palette.toolTipText: Theme.primary

    Shortcut {
        sequence: "Escape"
        onActivated: window.close()
    }

    Rectangle {
        parent: window.contentItem
        anchors.fill: parent
        z: 1
        color: "transparent"
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.2)
    }
}
