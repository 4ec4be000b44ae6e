import QtQuick
import Tovani.Ui

// A text whose characters roll to their new values: a changed character slides up and away
// while the new one rises from below. Shrinks to at most 70 % rather than being cut off.
Item {
    id: rolling
    property string text
    property font font
    property color color
    property real availableWidth: implicitWidth

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    clip: true

    Row {
        id: row
        scale: rolling.availableWidth > 0 && row.implicitWidth > rolling.availableWidth
               ? Math.max(0.7, rolling.availableWidth / row.implicitWidth) : 1
        transformOrigin: Item.Left

        Repeater {
            model: rolling.text.length
            delegate: Item {
                id: cell
                required property int index
                readonly property string character: rolling.text.charAt(index)
                property string shown: character
                width: current.implicitWidth
                height: current.implicitHeight

                onCharacterChanged: {
                    previous.text = shown
                    shown = character
                    roll.restart()
                }

                Text {
                    id: previous
                    font: rolling.font
                    color: rolling.color
                    opacity: 0
                    // Out of the scene between rolls: every frame walks what is in it.
                    visible: opacity > 0
                }
                Text {
                    id: current
                    text: cell.shown
                    font: rolling.font
                    color: rolling.color
                }
                ParallelAnimation {
                    id: roll
                    NumberAnimation { target: current; property: "y"; from: cell.height; to: 0; duration: Theme.duration(200); easing.type: Easing.OutCubic }
                    NumberAnimation { target: previous; property: "y"; from: 0; to: -cell.height; duration: Theme.duration(200); easing.type: Easing.OutCubic }
                    NumberAnimation { target: previous; property: "opacity"; from: 1; to: 0; duration: Theme.duration(200) }
                }
            }
        }
    }
}
