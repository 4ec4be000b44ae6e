import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A title at the leading edge and a control at the trailing edge of whatever width it gets.
RowLayout {
    id: row
    property string title
    default property alias content: trailing.data

    Layout.fillWidth: true

    Label {
        text: row.title
        font: Theme.body
        color: Theme.primary
    }
    Item {
        Layout.fillWidth: true
    }
    RowLayout {
        id: trailing
    }
}
