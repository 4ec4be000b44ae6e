import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// Shown in pointer-nudging mode while the desktop has not let Tovani move the pointer: what is
// missing, what happens meanwhile, and the ways to grant it.
Item {
    id: banner
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 24

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.alpha(Theme.orange, 0.1)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Image {
            Layout.alignment: Qt.AlignTop
            source: Theme.symbol("hand.raised.fill", Theme.orange)
            sourceSize: Qt.size(Theme.title3.pixelSize + 4, Theme.title3.pixelSize + 4)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 6
            Label {
                text: qsTr("Pointer access needed")
                font.pixelSize: Theme.callout.pixelSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("To move the pointer, allow Tovani to control it when your desktop asks. "
                           + "Until then it keeps your computer awake without moving the pointer.")
                font: Theme.caption
                color: Theme.secondary
                wrapMode: Text.Wrap
            }
            RowLayout {
                spacing: 8
                SmallButton {
                    objectName: "grantButton"
                    text: qsTr("Grant Access…")
                    onClicked: PermissionsService.requestAccess()
                }
                SmallButton {
                    objectName: "relaunchButton"
                    //: A button: the access was already allowed, so Tovani restarts to use it
                    text: qsTr("Already On? Relaunch")
                    ToolTip.visible: hovered
                    ToolTip.delay: 700
                    ToolTip.text: qsTr("If you already allowed it on your desktop, relaunching applies it.")
                    onClicked: PermissionsService.relaunch()
                }
                LinkButton {
                    objectName: "howButton"
                    //: A link to the steps for allowing pointer access
                    text: qsTr("How?")
                    onClicked: WindowManager.showSettingsTab(Catalog.tab("permissions"))
                }
            }
        }
    }
}
