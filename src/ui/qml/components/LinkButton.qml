import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A button drawn as a link: accent-coloured text, no bezel.
AbstractButton {
    id: link
    font: Theme.caption
    hoverEnabled: true
    padding: 0
    Accessible.role: Accessible.Link
    Accessible.name: text
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing { radius: 3 }
    contentItem: Label {
        text: link.text
        font.family: link.font.family
        font.pixelSize: link.font.pixelSize
        font.underline: link.hovered
        color: Theme.accent
    }
}
