import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The days of a schedule window as round chips in the order of the user's week. Shows
// `selection` (weekday numbers, 1 Sunday to 7 Saturday) and asks for a day to go in or out
// through `toggled`.
RowLayout {
    id: picker
    property var selection: []
    // [{weekday, symbol, name}] in the week's order.
    property var days: Catalog.weekdays()
    signal toggled(int weekday)

    spacing: 4

    Repeater {
        model: picker.days
        delegate: AbstractButton {
            id: chip
            required property var modelData
            readonly property bool selected: picker.selection.indexOf(modelData.weekday) >= 0
            objectName: "day:" + modelData.weekday
            implicitWidth: 24
            implicitHeight: 24
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.CheckBox
            Accessible.name: modelData.name
            Accessible.checkable: true
            Accessible.checked: selected
            onClicked: picker.toggled(modelData.weekday)
            background: Rectangle {
                radius: width / 2
                color: chip.selected ? Theme.accent : Theme.alpha(Theme.primary, 0.06)
                border.width: chip.visualFocus ? 2 : 0
                border.color: Theme.alpha(Theme.accent, 0.6)
            }
            contentItem: Label {
                text: chip.modelData.symbol
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.caption.pixelSize
                font.weight: Font.DemiBold
                color: chip.selected ? "#ffffff" : Theme.secondary
            }
        }
    }
}
