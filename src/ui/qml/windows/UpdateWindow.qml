import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The update component's own window: a check in progress, the answer, or a newer version with
// its notes, its download and the offer to open it.
TovaniWindow {
    id: window
    title: qsTr("Software Update")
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
                    case window.checking: return qsTr("Checking for updates…")
                    case window.upToDate: return qsTr("You're up to date.")
                    //: %1 is the version number of the newer release
                    case window.available: return qsTr("Tovani %1 is available").arg(UpdaterService.offeredVersion)
                    //: %1 is the version number of the newer release
                    case window.downloading: return qsTr("Downloading Tovani %1…").arg(UpdaterService.offeredVersion)
                    //: %1 is the version number of the downloaded release
                    case window.downloaded: return qsTr("Tovani %1 is ready").arg(UpdaterService.offeredVersion)
                    case window.failed: return qsTr("The update could not be completed")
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
                //: %1 is the version number of the running program
                case window.upToDate: return qsTr("Tovani %1 is the newest version.").arg(UpdaterService.currentVersion)
                //: %1 is the version number of the running program
                case window.available: return qsTr("You have %1.").arg(UpdaterService.currentVersion)
                //: %1 is the path of the downloaded file
                case window.downloaded: return qsTr("The download was verified and saved as %1.").arg(UpdaterService.downloadedFile)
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
                Accessible.name: qsTr("Release notes")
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
                //: Puts the offered update off
                text: window.phase === window.available ? qsTr("Later") : qsTr("Close")
                onClicked: window.close()
            }
            Button {
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 5 }
                visible: window.phase === window.available
                //: Downloads the offered update
                text: qsTr("Download")
                highlighted: true
                onClicked: UpdaterService.download()
            }
            Button {
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 5 }
                visible: window.phase === window.downloaded
                //: Opens the downloaded update
                text: qsTr("Open")
                highlighted: true
                onClicked: {
                    UpdaterService.openDownloaded()
                    window.close()
                }
            }
        }
    }
}
