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
        delegate: CheckBox {
            id: chip
            required property var modelData
            readonly property bool selected: picker.selection.indexOf(modelData.weekday) >= 0
            objectName: "day:" + modelData.weekday
            implicitWidth: 24
            implicitHeight: 24
            padding: 0
            focusPolicy: Qt.TabFocus
            // The selection comes from the owner, not from the click.
            checkable: false
            checked: selected
            indicator: null
            Accessible.name: modelData.name
            onClicked: picker.toggled(modelData.weekday)
            // Qt's own press and toggle flip `checked`: the owner decides instead.
            Accessible.onPressAction: picker.toggled(modelData.weekday)
            Accessible.onToggleAction: picker.toggled(modelData.weekday)
            Keys.onReturnPressed: picker.toggled(modelData.weekday)
            Keys.onEnterPressed: picker.toggled(modelData.weekday)
            background: Rectangle {
                radius: width / 2
                color: chip.selected ? Theme.accent : Theme.alpha(Theme.primary, 0.06)
            }
            FocusRing { radius: width / 2 + 2 }
            contentItem: Label {
                text: chip.modelData.symbol
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.caption.pixelSize
                font.weight: Font.DemiBold
                color: chip.selected ? "#ffffff" : Theme.secondary
                Accessible.ignored: true
            }
        }
    }
}
