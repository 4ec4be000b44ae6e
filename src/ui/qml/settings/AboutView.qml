import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The About tab: the program's icon, name and version, its privacy promises, and the links its
// build names. Everything is read from the program's identity.
Item {
    id: view
    objectName: "about"
    property QtObject identity: AppIdentity
    readonly property bool hasWebsite: identity.websiteURL.toString() !== ""
    readonly property bool hasSupport: identity.supportURL.toString() !== ""

    component PrivacyRow: RowLayout {
        property string title
        property string symbol
        spacing: 6
        Item {
            implicitWidth: 22
            implicitHeight: icon.implicitHeight
            Image {
                id: icon
                anchors.centerIn: parent
                source: Theme.symbol(parent.parent.symbol, Theme.accent)
                sourceSize: Qt.size(Theme.body.pixelSize + 3, Theme.body.pixelSize + 3)
                Accessible.ignored: true
            }
        }
        Label {
            text: parent.title
            font: Theme.body
            color: Theme.primary
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        spacing: 14

        Image {
            objectName: "appIcon"
            Layout.alignment: Qt.AlignHCenter
            source: "image://appicon/96"
            sourceSize: Qt.size(96, 96)
            Layout.preferredWidth: 96
            Layout.preferredHeight: 96
            Accessible.ignored: true
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            Label {
                objectName: "appName"
                Layout.alignment: Qt.AlignHCenter
                text: view.identity.displayName
                font.pixelSize: Theme.title.pixelSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Label {
                objectName: "versionLine"
                Layout.alignment: Qt.AlignHCenter
                text: view.identity.aboutVersionLine
                font: Theme.body
                color: Theme.secondary
            }
        }

        Item {
            objectName: "privacyCard"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: privacy.implicitWidth + 32
            implicitHeight: privacy.implicitHeight + 32
            CardBackground {
                anchors.fill: parent
            }
            ColumnLayout {
                id: privacy
                objectName: "privacyRows"
                x: 16
                y: 16
                spacing: 8
                PrivacyRow {
                    title: qsTr("No analytics or tracking")
                    symbol: "chart.bar.xaxis"
                }
                PrivacyRow {
                    title: qsTr("No account, no registration")
                    symbol: "person.crop.circle.badge.xmark"
                }
                PrivacyRow {
                    title: qsTr("Never records keystrokes, screens or pointer history")
                    symbol: "eye.slash"
                }
            }
        }

        RowLayout {
            objectName: "links"
            Layout.alignment: Qt.AlignHCenter
            visible: view.hasWebsite || view.hasSupport
            spacing: 16
            LinkButton {
                objectName: "website"
                visible: view.hasWebsite
                text: qsTr("Website")
                font: Theme.callout
                onClicked: Qt.openUrlExternally(view.identity.websiteURL)
            }
            LinkButton {
                objectName: "support"
                visible: view.hasSupport
                //: A link to the program's support page
                text: qsTr("Support")
                font: Theme.callout
                onClicked: Qt.openUrlExternally(view.identity.supportURL)
            }
        }
    }
}
