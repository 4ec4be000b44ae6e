import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A bordered push button, in the small control size unless given another font. `tint` colours
// the title (red for a destructive action); `highlighted` fills it with the accent colour.
Button {
    id: control
    property color tint: Theme.primary
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing { radius: 7 }
    font: Theme.caption
    padding: 4
    leftPadding: 8
    rightPadding: 8
    background: Rectangle {
        implicitHeight: 20
        radius: 5
        color: control.highlighted ? (control.down ? Theme.accentDeep : Theme.accent)
                                   : control.down ? Theme.alpha(Theme.primary, 0.12) : Theme.controlBackground
        border.color: control.highlighted ? "transparent" : Theme.separator
        opacity: control.enabled ? 1 : 0.5
    }
    contentItem: Label {
        text: control.text
        font: control.font
        color: control.highlighted ? "#ffffff" : control.enabled ? control.tint : Theme.secondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
