import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// The tray icon's status window: what the session does, start, stop and pause, the live
// figures, the most used settings, and the way to the windows and out. Everything shown is read
// from the shared models; every control writes a setting or calls the engine.
Item {
    id: view
    // Wider where a language needs it.
    implicitWidth: Math.max(290, content.implicitWidth + 24)
    implicitHeight: content.implicitHeight + 24

    // Asks the window that holds the view to close.
    signal closeRequested()
    // Closes the window, then runs `action` on a later turn.
    function open(action) {
        closeRequested()
        Qt.callLater(action)
    }

    // Whether the update component was started ("Check for Updates…" is offered).
    property bool updatesAvailable: UpdaterService.isAvailable
    readonly property bool isJiggler: Catalog.modeKey(AppSettings.mode) === "jiggler"
    // The controls row follows the state with a short ease.
    readonly property int easeMs: Theme.duration(150)

    component StatCaption: Label {
        font: Theme.callout
        color: Theme.secondary
    }
    component StatValue: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        font: Theme.callout
        color: Theme.primary
    }

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: quitRow.clicked()
    }

    ColumnLayout {
        id: content
        x: 12
        y: 12
        width: view.width - 24
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Image {
                source: Theme.symbol("cup.and.saucer.fill", Theme.accent)
                sourceSize: Qt.size(Theme.title3.pixelSize + 3, Theme.title3.pixelSize + 3)
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: "Tovani"
                    font: Theme.headline
                    color: Theme.primary
                }
                Label {
                    objectName: "stateLine"
                    text: SessionStatus.pauseText !== "" ? SessionStatus.pauseText
                          : SessionStatus.heldText !== "" ? SessionStatus.heldText
                          : Catalog.modeTitle(AppSettings.mode)
                    font: Theme.caption
                    color: Theme.secondary
                }
            }
            Item {
                Layout.fillWidth: true
            }
            StatusBadge {
                objectName: "statusBadge"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AbstractButton {
                id: primary
                objectName: "primaryButton"
                readonly property bool starts: SessionStatus.isInactive
                readonly property color tint: starts ? Theme.accent : Theme.secondaryFill
                Layout.fillWidth: true
                implicitHeight: 30
                //: The button that starts a session
                text: starts ? qsTr("Start")
                             //: The button that stops the running session
                             : qsTr("Stop")
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 7 }
                onClicked: SessionController.toggle(0)
                background: ContinuousRectangle {
                    radius: 7
                    color: primary.down ? Qt.darker(primary.tint, 1.15) : primary.tint
                    Behavior on color { ColorAnimation { duration: view.easeMs; easing.type: Easing.InOutQuad } }
                }
                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 6
                        Image {
                            source: Theme.symbol(primary.starts ? "play.fill" : "stop.fill", "#ffffff")
                            sourceSize: Qt.size(13, 13)
                        }
                        Label {
                            text: primary.text
                            font.pixelSize: Theme.body.pixelSize
                            font.weight: Font.DemiBold
                            color: "#ffffff"
                        }
                    }
                }
            }
            AbstractButton {
                id: pause
                objectName: "pauseButton"
                readonly property bool shown: !SessionStatus.isInactive
                readonly property string toolTipText: SessionStatus.isActive ? qsTr("Pause") : qsTr("Resume")
                Layout.preferredWidth: shown ? 22 + 16 : 0
                Layout.preferredHeight: 30
                visible: Layout.preferredWidth > 0
                opacity: shown ? 1 : 0
                enabled: shown
                hoverEnabled: true
                Behavior on Layout.preferredWidth { NumberAnimation { duration: view.easeMs; easing.type: Easing.InOutQuad } }
                Behavior on opacity { NumberAnimation { duration: view.easeMs; easing.type: Easing.InOutQuad } }
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: toolTipText
                Accessible.role: Accessible.Button
                Accessible.name: toolTipText
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 7 }
                onClicked: SessionController.togglePause()
                background: ContinuousRectangle {
                    radius: 7
                    color: pause.down ? Theme.alpha(Theme.primary, 0.12) : Theme.controlBackground
                    borderColor: Theme.separator
                    borderWidth: 1
                }
                contentItem: Item {
                    Image {
                        objectName: "pauseSymbol"
                        property string symbol: SessionStatus.isActive ? "pause.fill" : "play.fill"
                        anchors.centerIn: parent
                        source: Theme.symbol(symbol, Theme.primary)
                        sourceSize: Qt.size(13, 13)
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 4

            StatCaption {
                text: SessionStatus.nextActionTitle
            }
            StatValue {
                objectName: "nextActionValue"
                text: SessionStatus.nextActionValue
            }
            StatCaption {
                //: The time the session has run so far
                text: qsTr("Session")
            }
            StatValue {
                objectName: "sessionValue"
                text: SessionStatus.elapsedDisplay
            }
            StatCaption {
                //: The time left until the session ends
                text: qsTr("Remaining")
            }
            StatValue {
                objectName: "remainingValue"
                text: SessionStatus.remainingText
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            MenuPickerRow {
                objectName: "modeRow"
                title: qsTr("Mode")
                choices: Catalog.modes
                current: AppSettings.mode
                onPicked: (value) => AppSettings.mode = value
            }
            MenuPickerRow {
                objectName: "intervalRow"
                visible: view.isJiggler
                //: How often the pointer moves
                title: qsTr("Interval")
                choices: Catalog.intervalChoices(AppSettings.intervalSeconds)
                current: AppSettings.intervalSeconds
                onPicked: (value) => AppSettings.intervalSeconds = value
            }
            MenuPickerRow {
                objectName: "durationRow"
                //: How long a session lasts
                title: qsTr("Duration")
                choices: Catalog.presets.map(p => ({
                    value: p.value,
                    title: Catalog.presetMenuTitle(p.value, AppSettings.customDurationMinutes)
                }))
                current: AppSettings.sessionPreset
                onPicked: (value) => AppSettings.sessionPreset = value
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            MenuRowButton {
                objectName: "openRow"
                title: qsTr("Open Tovani")
                symbol: "macwindow"
                onClicked: view.open(() => WindowManager.showMain())
            }
            MenuRowButton {
                objectName: "settingsRow"
                title: qsTr("Settings…")
                symbol: "gearshape"
                shortcut: "Ctrl+,"
                onClicked: view.open(() => WindowManager.showSettingsWindow())
            }
            MenuRowButton {
                objectName: "updatesRow"
                visible: view.updatesAvailable
                title: qsTr("Check for Updates…")
                symbol: "arrow.triangle.2.circlepath"
                onClicked: view.open(() => UpdaterService.checkForUpdates())
            }
            MenuRowButton {
                id: quitRow
                objectName: "quitRow"
                title: qsTr("Quit Tovani")
                symbol: "power"
                shortcut: "Ctrl+Q"
                onClicked: AppCommands.trigger(Catalog.command("quit"))
            }
        }
    }
}
