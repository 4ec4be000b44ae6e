pragma Singleton
import QtQuick
import Tovani.Ui

// Colours, text styles and motion for every view, following the appearance live.
QtObject {
    readonly property bool dark: Appearance.dark
    readonly property bool reduceMotion: Appearance.reduceMotion

    readonly property color accent: Qt.rgba(0.95, 0.58, 0.16, 1)
    readonly property color accentDeep: Qt.rgba(0.8, 0.33, 0.1, 1)

    // The desktop's adaptive label colours.
    readonly property color primary: dark ? Qt.rgba(1, 1, 1, 0.88) : Qt.rgba(0, 0, 0, 0.86)
    readonly property color secondary: dark ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(0, 0, 0, 0.5)
    readonly property color windowBackground: dark ? "#242424" : "#f4f4f4"
    readonly property color controlBackground: dark ? "#383838" : "#ffffff"
    readonly property color separator: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)

    // The address of a symbol image drawn in a colour.
    function symbol(name, tint) {
        return "image://symbol/" + name + "?" + String(tint).substring(1)
    }

    // A colour at an opacity, as the views' fills are written.
    function alpha(base, opacity) {
        return Qt.rgba(base.r, base.g, base.b, base.a * opacity)
    }
}
