import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// One live figure: its symbol and title over the value, on a card.
Item {
    id: tile
    property string title
    property string value
    property string symbol

    Layout.fillWidth: true
    Layout.preferredWidth: 10
    implicitHeight: column.implicitHeight + 24

    Accessible.role: Accessible.StaticText
    //: What a screen reader says for a live figure: %1 is its title, %2 its value
    Accessible.name: qsTr("%1, %2").arg(title).arg(value)

    CardBackground {
        anchors.fill: parent
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            Image {
                source: Theme.symbol(tile.symbol, Theme.secondary)
                sourceSize: Qt.size(Theme.caption.pixelSize + 2, Theme.caption.pixelSize + 2)
            }
            Label {
                Layout.fillWidth: true
                text: tile.title
                font: Theme.caption
                color: Theme.secondary
                // A long caption of another language gets smaller before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.caption.pixelSize - 2
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        RollingText {
            Layout.fillWidth: true
            availableWidth: width
            text: tile.value
            font.family: Theme.title3.family
            font.pixelSize: Theme.title3.pixelSize
            font.weight: Font.DemiBold
            color: Theme.primary
        }
    }
}
