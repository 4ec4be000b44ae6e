import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A row of mutually exclusive segments. Shows `currentIndex`; a click asks for another through
// `activated`.
Rectangle {
    id: control
    property var segments: []
    // What a screen reader says for each segment, when the shown text is short.
    property var accessibleNames: segments
    property int currentIndex: 0
    property string accessibleName
    signal activated(int index)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 24
    radius: 6
    color: Theme.alpha(Theme.primary, 0.06)
    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleName

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 2
        spacing: 0
        Repeater {
            model: control.segments
            delegate: RadioButton {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: index === control.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: segmentLabel.implicitWidth + 20
                padding: 0
                checkable: false
                autoExclusive: false
                checked: selected
                indicator: null
                Accessible.name: control.accessibleNames[index] ?? modelData
                onClicked: control.activated(index)
                // Qt's own press and toggle flip `checked`: the owner decides instead.
                Accessible.onPressAction: control.activated(index)
                Accessible.onToggleAction: control.activated(index)
                Keys.onReturnPressed: control.activated(index)
                Keys.onEnterPressed: control.activated(index)
                FocusRing { radius: 5 }
                contentItem: Label {
                    id: segmentLabel
                    text: parent.modelData
                    font.pixelSize: Theme.callout.pixelSize
                    font.weight: parent.selected ? Font.DemiBold : Font.Normal
                    color: Theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: 5
                    color: parent.selected ? Theme.controlBackground : "transparent"
                    border.color: parent.selected ? Theme.separator : "transparent"
                }
            }
        }
    }
}
