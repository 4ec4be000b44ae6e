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
    //: The state of the session, shown in a coloured badge: a session runs
    readonly property string label: stateKind === 0 ? qsTr("Active")
                                    //: The state of the session: it runs but holds back for now
                                    : stateKind === 2 ? qsTr("Paused")
                                    //: The state of the session: none runs
                                    : qsTr("Inactive")
    readonly property color tint: stateKind === 0 ? Theme.green : stateKind === 2 ? Theme.orange
                                                                                  : Theme.secondary

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8
    Behavior on implicitWidth {
        NumberAnimation { duration: Theme.duration(200); easing.type: Easing.InOutQuad }
    }

    Accessible.role: Accessible.StaticText
    //: What a screen reader says for the badge; %1 is Active, Paused or Inactive
    Accessible.name: qsTr("Status: %1").arg(label)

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
