import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The settings window's content: a bar of the seven tabs, the selection bound both ways to the
// settings router, over the selected tab.
ColumnLayout {
    id: view
    implicitWidth: 600
    implicitHeight: 500
    spacing: 0

    TabBar {
        id: bar
        objectName: "tabBar"
        Layout.alignment: Qt.AlignHCenter
        // The tabs are equally wide, each as the widest title needs, as far as the window
        // allows.
        readonly property real widestTab: {
            let widest = 64
            for (let i = 0; i < count; ++i)
                widest = Math.max(widest, itemAt(i) ? itemAt(i).wantedWidth : 0)
            return widest
        }
        Layout.preferredWidth: Math.min(view.width - 16, count * widestTab + (count - 1) * spacing)
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 2
        background: null
        onCurrentIndexChanged: SettingsRouter.tab = currentIndex

        Repeater {
            model: Catalog.settingsTabs
            TabButton {
                id: tab
                required property var modelData
                objectName: "tab:" + modelData.key
                // As wide as the bold title of the selected tab, so that the bar never shifts.
                readonly property real wantedWidth: Math.max(64, boldTitle.advanceWidth + 16)
                implicitWidth: wantedWidth
                implicitHeight: 48
                hoverEnabled: true
                text: modelData.title
                TextMetrics {
                    id: boldTitle
                    text: tab.text
                    font.pixelSize: Theme.caption.pixelSize
                    font.weight: Font.DemiBold
                }
                contentItem: ColumnLayout {
                    spacing: 3
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        source: Theme.symbol(tab.modelData.symbol,
                                             tab.checked ? Theme.accent : Theme.secondary)
                        sourceSize: Qt.size(20, 20)
                        Accessible.ignored: true
                    }
                    Label {
                        id: title
                        Accessible.ignored: true
                        Layout.alignment: Qt.AlignHCenter
                        // The tabs share the bar: a long title of another language gets
                        // smaller rather than run into the next.
                        Layout.maximumWidth: tab.availableWidth
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        text: tab.text
                        font.pixelSize: Theme.caption.pixelSize
                        font.weight: tab.checked ? Font.DemiBold : Font.Normal
                        color: tab.checked ? Theme.primary : Theme.secondary
                    }
                }
                background: ContinuousRectangle {
                    radius: 7
                    color: tab.checked ? Theme.alpha(Theme.primary, 0.08)
                                       : tab.hovered ? Theme.alpha(Theme.primary, 0.04) : "transparent"
                }
                FocusRing { radius: 7 }
                Accessible.onPressAction: SettingsRouter.tab = TabBar.index
            }
        }
    }
    // The next and the previous tab from anywhere in the window, round the ends.
    Shortcut {
        sequences: [StandardKey.NextChild, "Ctrl+PgDown"]
        onActivated: SettingsRouter.tab = (bar.currentIndex + 1) % bar.count
    }
    Shortcut {
        // PreviousChild alone misses Ctrl+Shift+Tab on X11.
        sequences: [StandardKey.PreviousChild, "Ctrl+Shift+Tab", "Ctrl+PgUp"]
        onActivated: SettingsRouter.tab = (bar.currentIndex + bar.count - 1) % bar.count
    }
    // Kept in force after clicks, which set the bar's index themselves.
    Binding {
        target: bar
        property: "currentIndex"
        value: SettingsRouter.tab
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.separator
    }

    StackLayout {
        id: pages
        objectName: "pages"
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: bar.currentIndex

        GeneralSettingsView {}
        PowerSettingsView {}
        ShortcutSettingsView {}
        ScheduleSettingsView {}
        AutomationSettingsView {}
        PermissionsSettingsView {}
        AboutView {}
    }
}
