import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// One group of a grouped form: an optional header above a card of rows, an optional footer
// below it. The rows (FormRow and its kin) draw the hairlines between them.
ColumnLayout {
    id: section
    property string header
    property string footer
    default property alias rows: rowColumn.data

    Layout.fillWidth: true
    spacing: 6

    Label {
        visible: section.header !== ""
        Layout.leftMargin: 12
        text: section.header
        font.pixelSize: Theme.subheadline.pixelSize
        font.weight: Font.DemiBold
        color: Theme.secondary
        Accessible.role: Accessible.Heading
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: rowColumn.implicitHeight
        // Stated, because a layout takes an item's current height for an implicit 0.
        Layout.preferredHeight: implicitHeight

        CardBackground {
            anchors.fill: parent
        }
        ColumnLayout {
            id: rowColumn
            width: parent.width
            spacing: 0
        }
    }

    Label {
        objectName: "footer"
        visible: section.footer !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: section.footer
        font: Theme.caption
        color: Theme.secondary
        wrapMode: Text.Wrap
    }
}
