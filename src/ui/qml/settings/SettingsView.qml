import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The settings window's content: one tab per page, the selection bound both ways to the router.
ColumnLayout {
    spacing: 0

    TabBar {
        id: bar
        Layout.fillWidth: true
        currentIndex: SettingsRouter.tab
        onCurrentIndexChanged: SettingsRouter.tab = currentIndex

        Repeater {
            model: Catalog.settingsTabs
            TabButton {
                required property var modelData
                text: modelData.title
                icon.source: Theme.symbol(modelData.symbol, Theme.secondary)
                Accessible.name: modelData.title
            }
        }
    }

    StackLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: bar.currentIndex

        Repeater {
            model: Catalog.settingsTabs
            Label {
                required property var modelData
                text: modelData.title
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
