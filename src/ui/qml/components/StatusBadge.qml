import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The session state as a coloured pill: "Active" in green, "Inactive" in the secondary colour,
// "Paused" in orange for every pause reason.
Item {
    id: badge
    // Session.StateKind: active 0, inactive 1, paused 2.
    property int stateKind: SessionStatus.stateKind
    readonly property string label: stateKind === 0 ? "Active" : stateKind === 2 ? "Paused"
                                                                                  : "Inactive"
    readonly property color tint: stateKind === 0 ? Theme.green : stateKind === 2 ? Theme.orange
                                                                                  : Theme.secondary

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8
    Behavior on implicitWidth {
        NumberAnimation { duration: Theme.duration(200); easing.type: Easing.InOutQuad }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: "Status: " + label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.alpha(badge.tint, 0.14)
        Behavior on color { ColorAnimation { duration: Theme.duration(200) } }
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            width: 7
            height: 7
            radius: 3.5
            color: badge.tint
            Behavior on color { ColorAnimation { duration: Theme.duration(200) } }
        }
        Label {
            text: badge.label
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.DemiBold
            color: badge.tint
        }
    }
}
