import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A selectable pill, one of a set: the whole rectangle takes clicks. It shows `isSelected`;
// a click does not check it, its owner does.
RadioButton {
    id: chip
    property bool isSelected: false

    Layout.fillWidth: true
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 12
    padding: 0
    hoverEnabled: true

    checkable: false
    autoExclusive: false
    checked: isSelected
    indicator: null
    // Qt's own press and toggle flip `checked`: the owner decides instead.
    Accessible.onPressAction: clicked()
    Accessible.onToggleAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing { radius: 8 }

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
        Accessible.ignored: true
    }
}
