import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The one-screen control panel: start and stop, what is happening, the live figures, the mode
// with its options and the session length. Everything shown is read from the shared models;
// every control writes a setting or calls the engine.
FocusScrollView {
    id: view
    implicitWidth: 420
    implicitHeight: 700
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    readonly property string modeKey: Catalog.modeKey(AppSettings.mode)
    readonly property bool showsBanner: modeKey === "jiggler" && !PermissionsService.canPostEvents
    // The spring of the layout changes (response 0.35 s, damping 0.86).
    readonly property int springMs: Theme.duration(350)

    Item {
        width: view.availableWidth
        implicitHeight: content.implicitHeight + 28 + 18

        ColumnLayout {
            id: content
            x: 20
            y: 28
            width: parent.width - 40
            spacing: 14

            // Header: the button, the state, what it means.
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 4
                spacing: 10
                PowerButton {
                    objectName: "powerButton"
                    Layout.alignment: Qt.AlignHCenter
                    stateKind: SessionStatus.stateKind
                    onClicked: SessionController.toggle(0)
                }
                StatusBadge {
                    objectName: "statusBadge"
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    objectName: "description"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 320
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Theme.callout
                    color: Theme.secondary
                    text: SessionStatus.pauseText !== "" ? SessionStatus.pauseText
                          : SessionStatus.heldText !== "" ? SessionStatus.heldText
                          : Catalog.modeDetail(AppSettings.mode)
                }
            }

            // The banner slides in from the top while fading in, and out the same way.
            Item {
                Layout.fillWidth: true
                implicitHeight: view.showsBanner ? banner.implicitHeight : 0
                Layout.preferredHeight: implicitHeight
                // Out of the layout, spacing and all, once closed.
                visible: implicitHeight > 0
                clip: true
                Behavior on implicitHeight { NumberAnimation { duration: view.springMs; easing.type: Easing.OutCubic } }
                PermissionBanner {
                    id: banner
                    objectName: "banner"
                    width: parent.width
                    y: view.showsBanner ? 0 : -height
                    opacity: view.showsBanner ? 1 : 0
                    visible: opacity > 0
                    Behavior on y { NumberAnimation { duration: view.springMs; easing.type: Easing.OutCubic } }
                    Behavior on opacity { NumberAnimation { duration: view.springMs } }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                StatTile {
                    objectName: "nextActionTile"
                    title: SessionStatus.nextActionTitle
                    value: SessionStatus.nextActionValue
                    symbol: "clock.arrow.circlepath"
                }
                StatTile {
                    //: The tile with the time the session has run so far
                    title: qsTr("Session")
                    value: SessionStatus.elapsedDisplay
                    symbol: "stopwatch"
                }
                StatTile {
                    objectName: "remainingTile"
                    //: The tile with the time left until the session ends
                    title: qsTr("Remaining")
                    value: SessionStatus.remainingText
                    symbol: "hourglass"
                }
            }

            SectionCard {
                objectName: "modeCard"
                title: qsTr("Mode")
                symbol: "slider.horizontal.3"
                ModePicker {
                    objectName: "modePicker"
                    Layout.fillWidth: true
                    selection: AppSettings.mode
                    onPicked: (mode) => AppSettings.mode = mode
                }
            }

            ModeOptions {
                Layout.fillWidth: true
                // Stated, because a layout takes an item's current height for an implicit 0.
                Layout.preferredHeight: implicitHeight
                modeKey: view.modeKey
                springMs: view.springMs
                // Out of the layout, spacing and all, once closed.
                visible: implicitHeight > 0
            }

            SectionCard {
                objectName: "lengthCard"
                title: qsTr("Session Length")
                symbol: "timer"
                DurationPresetPicker {
                    objectName: "durationPicker"
                    Layout.fillWidth: true
                    preset: AppSettings.sessionPreset
                    customMinutes: AppSettings.customDurationMinutes
                    onPresetPicked: (p) => AppSettings.sessionPreset = p
                    onCustomMinutesPicked: (m) => AppSettings.customDurationMinutes = m
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                BorderlessButton {
                    objectName: "settingsButton"
                    text: qsTr("Settings")
                    symbol: "gearshape"
                    onClicked: WindowManager.showSettingsWindow()
                }
                Item {
                    Layout.fillWidth: true
                }
                BorderlessButton {
                    objectName: "pauseButton"
                    text: SessionStatus.isActive ? qsTr("Pause") : qsTr("Resume")
                    symbol: SessionStatus.isActive ? "pause.fill" : "play.fill"
                    opacity: SessionStatus.isInactive ? 0 : 1
                    enabled: !SessionStatus.isInactive
                    Behavior on opacity { NumberAnimation { duration: Theme.duration(200); easing.type: Easing.InOutQuad } }
                    onClicked: SessionController.togglePause()
                }
            }
        }
    }
}
