import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A button that is only its label: a symbol and a title, no bezel.
AbstractButton {
    id: control
    property string symbol
    property color tint: Theme.primary
    font: Theme.body
    hoverEnabled: true
    padding: 2
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing {}
    contentItem: RowLayout {
        spacing: 5
        Image {
            visible: control.symbol !== ""
            source: control.symbol !== "" ? Theme.symbol(control.symbol, control.tint) : ""
            sourceSize: Qt.size(control.font.pixelSize + 2, control.font.pixelSize + 2)
            Accessible.ignored: true
        }
        Label {
            visible: control.text !== ""
            text: control.text
            font: control.font
            color: control.tint
            Accessible.ignored: true
        }
    }
    opacity: pressed ? 0.6 : 1
}
