import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The four operating modes as tiles in a grid. Shows `selection`; a click (also on the
// selected tile) asks for that mode through `picked`.
GridLayout {
    id: picker
    property int selection
    signal picked(int mode)

    columns: 2
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: Catalog.modes
        delegate: RadioButton {
            id: tile
            required property var modelData
            readonly property bool selected: modelData.value === picker.selection
            objectName: "mode:" + modelData.key

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 10
            Layout.preferredWidth: 10
            leftPadding: 10
            rightPadding: 10
            topPadding: 9
            bottomPadding: 9
            hoverEnabled: true

            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: modelData.detail
            // The model decides which tile shows as chosen, not the click.
            checkable: false
            autoExclusive: false
            checked: selected
            indicator: null
            Accessible.name: modelData.title
            Accessible.description: modelData.detail

            onClicked: picker.picked(modelData.value)
            // Qt's own press and toggle flip `checked`: the owner decides instead.
            Accessible.onPressAction: picker.picked(modelData.value)
            Accessible.onToggleAction: picker.picked(modelData.value)
            Keys.onReturnPressed: picker.picked(modelData.value)
            Keys.onEnterPressed: picker.picked(modelData.value)
            FocusRing { radius: 9 }

            contentItem: RowLayout {
                spacing: 8
                Item {
                    implicitWidth: 20
                    implicitHeight: 18
                    Image {
                        anchors.centerIn: parent
                        source: Theme.symbol(tile.modelData.symbol,
                                             tile.selected ? Theme.accent : Theme.secondary)
                        sourceSize: Qt.size(17, 17)
                        Accessible.ignored: true
                    }
                }
                Label {
                    text: tile.modelData.title
                    font.pixelSize: Theme.callout.pixelSize
                    font.weight: tile.selected ? Font.DemiBold : Font.Normal
                    color: tile.selected ? Theme.primary : Theme.secondary
                    // A long name takes a second line.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Accessible.ignored: true
                }
            }
            background: ContinuousRectangle {
                radius: 9
                color: tile.selected ? Theme.alpha(Theme.accent, 0.14) : Theme.alpha(Theme.primary, 0.04)
                borderColor: tile.selected ? Theme.accent : "transparent"
                borderWidth: 1.2
                Behavior on color { ColorAnimation { duration: Theme.duration(150); easing.type: Easing.InOutQuad } }
                Behavior on borderColor { ColorAnimation { duration: Theme.duration(150); easing.type: Easing.InOutQuad } }
            }
        }
    }
}
