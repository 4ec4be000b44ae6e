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
    // A filled button tinted with the secondary colour: opaque and dark enough in the dark that
    // white text on it stays readable.
    readonly property color secondaryFill: dark ? "#5c5c60" : Qt.rgba(0, 0, 0, 0.5)
    readonly property color windowBackground: dark ? "#242424" : "#f4f4f4"
    readonly property color controlBackground: dark ? "#383838" : "#ffffff"
    readonly property color separator: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
    // The highlight colour the user chose for the desktop (not the program's accent).
    readonly property SystemPalette desktopPalette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property color highlight: desktopPalette.highlight
    // The desktop's standard colours, a shade lighter in the dark.
    readonly property color green: dark ? Qt.rgba(48 / 255, 209 / 255, 88 / 255, 1)
                                        : Qt.rgba(40 / 255, 167 / 255, 69 / 255, 1)
    readonly property color orange: dark ? Qt.rgba(255 / 255, 159 / 255, 10 / 255, 1)
                                         : Qt.rgba(245 / 255, 135 / 255, 0, 1)
    readonly property color red: dark ? Qt.rgba(255 / 255, 69 / 255, 58 / 255, 1)
                                      : Qt.rgba(220 / 255, 53 / 255, 44 / 255, 1)

    // Motion: durations in milliseconds, none while the desktop asks for less motion.
    function duration(ms) {
        return reduceMotion ? 0 : ms
    }
    // Whether a window of this visibility is seen: anything that runs on its own (a pulse, an
    // indeterminate bar) runs only then. An item's `visible` does not follow its window.
    function onScreen(visibility) {
        return visibility !== Window.Hidden && visibility !== Window.Minimized
    }

    // Named text styles, scaled from the desktop's default font (body text at its size).
    readonly property real scale: {
        const f = Qt.application.font
        const px = f.pixelSize > 0 ? f.pixelSize : f.pointSize * 96 / 72
        return px / 13
    }
    function style(size, weight) {
        return Qt.font({ family: Qt.application.font.family, pixelSize: Math.round(size * scale),
                         weight: weight === undefined ? Font.Normal : weight })
    }
    readonly property font caption: style(10)
    readonly property font subheadline: style(11)
    readonly property font callout: style(12)
    readonly property font body: style(13)
    readonly property font headline: style(13, Font.DemiBold)
    readonly property font title3: style(15)
    readonly property font title2: style(17)
    readonly property font title: style(22)

    // The address of a symbol image drawn in a colour.
    function symbol(name, tint) {
        return "image://symbol/" + name + "?" + String(tint).substring(1)
    }

    // A colour at an opacity, as the views' fills are written.
    function alpha(base, opacity) {
        return Qt.rgba(base.r, base.g, base.b, base.a * opacity)
    }
}
