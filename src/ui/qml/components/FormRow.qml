import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// One row of a FormSection: a title at the leading edge when there is one, the content after it
// (at the trailing edge when there is a title), and a hairline above unless it is the
// section's first row.
Item {
    id: row
    property string title
    default property alias content: trailing.data
    property alias spacing: trailing.spacing

    Layout.fillWidth: true
    implicitWidth: line.implicitWidth + 24
    implicitHeight: Math.max(line.implicitHeight + 16, 38)
    Layout.preferredHeight: implicitHeight
    // A control of the row without a name of its own is read with the row's title
    // ("Mode, Keep Awake").
    function nameControls() {
        for (let i = 0; i < trailing.children.length; ++i) {
            const item = trailing.children[i]
            if (item.accessibleName === "" && title !== "")
                item.accessibleName = title
        }
    }
    // Once the row's content is in place: it comes after the row completes.
    Component.onCompleted: Qt.callLater(nameControls)

    Rectangle {
        // The first visible row of a section sits at its top.
        visible: row.y > 0
        x: 12
        width: parent.width - 12
        height: 1
        color: Theme.separator
    }

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Label {
            visible: row.title !== ""
            text: row.title
            font: Theme.body
            color: row.enabled ? Theme.primary : Theme.secondary
        }
        Item {
            visible: row.title !== ""
            Layout.fillWidth: true
        }
        RowLayout {
            id: trailing
            Layout.fillWidth: row.title === ""
            spacing: 8
        }
    }
}
