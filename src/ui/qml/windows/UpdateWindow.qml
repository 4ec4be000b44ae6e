import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The update component's own window: a check in progress, the answer, or a newer version with
// its notes, its download and the offer to open it.
TovaniWindow {
    id: window
    title: "Software Update"
    width: 440
    height: 300

    // Phases of the update model, in its order.
    readonly property int phase: UpdaterService.phase
    readonly property int checking: 1
    readonly property int upToDate: 2
    readonly property int available: 3
    readonly property int downloading: 4
    readonly property int downloaded: 5
    readonly property int failed: 6

    onVisibleChanged: if (!visible) UpdaterService.dismiss()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        RowLayout {
            spacing: 12
            Image {
                source: Theme.symbol("arrow.triangle.2.circlepath", Theme.accent)
                sourceSize: Qt.size(32, 32)
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                font.pixelSize: Theme.title3.pixelSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                text: {
                    switch (window.phase) {
                    case window.checking: return "Checking for updates…"
                    case window.upToDate: return "You're up to date."
                    case window.available: return "Tovani " + UpdaterService.offeredVersion + " is available"
                    case window.downloading: return "Downloading Tovani " + UpdaterService.offeredVersion + "…"
                    case window.downloaded: return "Tovani " + UpdaterService.offeredVersion + " is ready"
                    case window.failed: return "The update could not be completed"
                    }
                    return ""
                }
            }
        }

        Label {
            Layout.fillWidth: true
            color: Theme.secondary
            wrapMode: Text.Wrap
            visible: text !== ""
            text: {
                switch (window.phase) {
                case window.upToDate: return "Tovani " + UpdaterService.currentVersion + " is the newest version."
                case window.available: return "You have " + UpdaterService.currentVersion + "."
                case window.downloaded: return "The download was verified and saved as " + UpdaterService.downloadedFile + "."
                case window.failed: return UpdaterService.errorText
                }
                return ""
            }
        }

        FocusScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: window.phase === window.available && UpdaterService.notes !== ""
            TextArea {
                Accessible.name: "Release notes"
                readOnly: true
                wrapMode: Text.Wrap
                text: UpdaterService.notes
                textFormat: TextEdit.PlainText
            }
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: window.phase === window.checking || window.phase === window.downloading
            indeterminate: window.phase === window.checking && Theme.onScreen(window.visibility)
            value: UpdaterService.progress
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 5 }
                text: window.phase === window.available ? "Later" : "Close"
                onClicked: window.close()
            }
            Button {
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 5 }
                visible: window.phase === window.available
                text: "Download"
                highlighted: true
                onClicked: UpdaterService.download()
            }
            Button {
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 5 }
                visible: window.phase === window.downloaded
                text: "Open"
                highlighted: true
                onClicked: {
                    UpdaterService.openDownloaded()
                    window.close()
                }
            }
        }
    }
}
