import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A popup of the tray icon: a frameless window above the others, sized by its content, in the
// program's colours with a hairline edge; Escape closes it. Its owner places and shows it, and
// hides it when it loses the focus.
ApplicationWindow {
    id: window
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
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
