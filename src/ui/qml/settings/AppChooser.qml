import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovani.Ui

// The installed apps to add to the Automation tab's list, narrowed as the user types; a click
// adds one and closes.
Popup {
    id: chooser
    objectName: "appChooser"
    parent: T.Overlay.overlay
    anchors.centerIn: T.Overlay.overlay
    width: 380
    height: Math.min(440, T.Overlay.overlay ? T.Overlay.overlay.height - 40 : 440)
    modal: true
    focus: true
    padding: 12

    onOpened: {
        AutomationApps.search = ""
        search.text = ""
        AutomationApps.loadChoices()
        search.forceActiveFocus()
    }

    background: ContinuousRectangle {
        radius: 10
        color: Theme.windowBackground
        borderColor: Theme.separator
        borderWidth: 1
    }

    contentItem: ColumnLayout {
        spacing: 8
        TextField {
            id: search
            objectName: "search"
            Layout.fillWidth: true
            placeholderText: qsTr("Search apps")
            font: Theme.body
            color: Theme.primary
            Accessible.name: qsTr("Search apps")
            onTextChanged: AutomationApps.search = text
            background: Rectangle {
                radius: 5
                color: Theme.controlBackground
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? Theme.alpha(Theme.accent, 0.8) : Theme.separator
            }
        }
        ListView {
            id: list
            objectName: "choices"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: AutomationApps.choices
            ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("Scroll position") }
            // The delegate reaches the popup through its view.
            signal chosen(string id)
            onChosen: (id) => {
                AutomationApps.add(id)
                chooser.close()
            }
            delegate: ItemDelegate {
                required property var modelData
                objectName: "choice:" + modelData.id
                width: ListView.view.width
                hoverEnabled: true
                Accessible.name: modelData.name
                onClicked: ListView.view.chosen(modelData.id)
                // Qt 6.4's own press does nothing: chosen as a click chooses.
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { radius: 6; gap: -1 }
                background: ContinuousRectangle {
                    radius: 6
                    color: parent.hovered ? Theme.alpha(Theme.primary, 0.06) : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 8
                    Image {
                        source: "image://desktopicon/" + (modelData.icon !== "" ? modelData.icon : "none")
                        sourceSize: Qt.size(24, 24)
                        Accessible.ignored: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        elide: Text.ElideRight
                        font: Theme.body
                        color: Theme.primary
                    }
                }
            }
            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: search.text === "" ? qsTr("No apps found.") : qsTr("No app matches this search.")
                font: Theme.body
                color: Theme.secondary
            }
        }
    }
}
