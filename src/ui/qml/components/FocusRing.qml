import QtQuick
import Tovani.Ui

// The keyboard focus: an accent ring just outside `target` (the parent, or a sibling such as a
// switch's track), shown while `shown`. Controls show it for focus that came from the keyboard
// (visualFocus), so a click leaves no ring behind.
Rectangle {
    property Item target: parent
    property bool shown: parent.visualFocus === true
    property real gap: 2

    readonly property bool around: target === parent
    x: (around ? 0 : target.x) - gap - border.width
    y: (around ? 0 : target.y) - gap - border.width
    width: target.width + 2 * (gap + border.width)
    height: target.height + 2 * (gap + border.width)
    radius: 6 + gap
    z: 100
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    visible: shown
    Accessible.ignored: true
}
