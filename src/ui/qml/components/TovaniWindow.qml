import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A window of the program: fixed size, the desktop's title bar, the program's colours and its
// keyboard commands.
ApplicationWindow {
    id: window

    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Window | Qt.WindowTitleHint | Qt.WindowSystemMenuHint
           | Qt.WindowMinimizeButtonHint | Qt.WindowCloseButtonHint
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
    palette.highlight: Theme.accent
    palette.highlightedText: "#ffffff"
    palette.placeholderText: Theme.secondary
    palette.mid: Theme.separator

    CommandShortcuts {}
}
