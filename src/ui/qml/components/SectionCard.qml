import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A card with a title row (and optional symbol) over its content, full width, content at the
// leading edge.
Item {
    id: card
    property string title
    property string symbol
    default property alias content: body.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 28
    implicitHeight: column.implicitHeight + 28

    CardBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        RowLayout {
            spacing: 6
            Image {
                visible: card.symbol !== ""
                source: card.symbol !== "" ? Theme.symbol(card.symbol, Theme.secondary) : ""
                sourceSize: Qt.size(Theme.subheadline.pixelSize + 3, Theme.subheadline.pixelSize + 3)
                Accessible.ignored: true
            }
            Label {
                text: card.title
                font.pixelSize: Theme.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 10
        }
    }
}
