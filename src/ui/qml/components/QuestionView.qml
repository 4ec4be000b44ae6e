import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A question to the user: the program's symbol, the message, the explanation, and the buttons
// in the order given, the first one the default. Return chooses the first, Escape the last.
Item {
    id: view
    property string message
    property string informative
    property var buttons: []
    signal answered(int index)

    // Wider where a language's buttons need it; the text wraps to the width.
    implicitWidth: Math.max(440, buttonRow.implicitWidth + 40)
    implicitHeight: column.implicitHeight + 40
    focus: true
    Keys.onReturnPressed: answered(0)
    Keys.onEnterPressed: answered(0)
    Keys.onEscapePressed: answered(buttons.length - 1)

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: view.width - 40
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            Image {
                Layout.alignment: Qt.AlignTop
                source: Theme.symbol("cup.and.saucer.fill", Theme.accent)
                sourceSize: Qt.size(40, 40)
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "message"
                    Layout.fillWidth: true
                    text: view.message
                    wrapMode: Text.Wrap
                    font: Theme.headline
                    color: Theme.primary
                }
                Label {
                    objectName: "informative"
                    Layout.fillWidth: true
                    text: view.informative
                    wrapMode: Text.Wrap
                    font: Theme.callout
                    color: Theme.secondary
                }
            }
        }
        RowLayout {
            id: buttonRow
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Repeater {
                model: view.buttons
                delegate: Button {
                    id: button
                    required property string modelData
                    required property int index
                    readonly property bool isDefault: index === 0
                    objectName: "button:" + modelData
                    text: modelData
                    font: Theme.body
                    padding: 6
                    leftPadding: 14
                    rightPadding: 14
                    onClicked: view.answered(index)
                    // The focused button answers, not the default one.
                    Accessible.onPressAction: view.answered(index)
                    Keys.onReturnPressed: view.answered(index)
                    Keys.onEnterPressed: view.answered(index)
                    FocusRing { radius: 8 }
                    background: ContinuousRectangle {
                        implicitHeight: 28
                        radius: 6
                        color: button.isDefault ? (button.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent)
                                                : (button.down ? Theme.alpha(Theme.primary, 0.12) : Theme.controlBackground)
                        borderColor: button.isDefault ? "transparent" : Theme.separator
                        borderWidth: 1
                    }
                    contentItem: Label {
                        text: button.text
                        font: button.font
                        color: button.isDefault ? "#ffffff" : Theme.primary
                        Accessible.ignored: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
