import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A selectable pill: the whole rectangle takes clicks.
AbstractButton {
    id: chip
    property bool isSelected: false

    Layout.fillWidth: true
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 12
    padding: 0
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: isSelected

    background: ContinuousRectangle {
        radius: 8
        color: chip.isSelected ? Theme.alpha(Theme.accent, 0.18) : Theme.alpha(Theme.primary, 0.05)
        borderColor: chip.isSelected ? Theme.accent : "transparent"
        borderWidth: 1.2
    }
    contentItem: Label {
        id: label
        text: chip.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.callout.pixelSize
        font.weight: chip.isSelected ? Font.DemiBold : Font.Normal
        color: chip.isSelected ? Theme.primary : Theme.secondary
    }
}
