import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A pop-up menu that shows its chosen entry: the entry's title, then a chevron; a click opens
// the menu with the chosen entry checked. Shows `current`; choosing asks for an entry's value
// through `picked`. Keeps the width of what it shows.
AbstractButton {
    id: picker
    // [{value, title, symbol (optional)}] in menu order.
    property var choices: []
    property var current
    readonly property alias menu: menu
    readonly property var chosen: {
        for (const choice of choices) {
            if (choice.value === current)
                return choice
        }
        return null
    }
    // What is chosen, said before the choice: "Mode".
    property string accessibleName
    signal picked(var value)

    font: Theme.callout
    hoverEnabled: true
    leftPadding: 7
    rightPadding: 4
    topPadding: 3
    bottomPadding: 3

    Accessible.role: Accessible.ComboBox
    //: What a screen reader calls a pop-up menu: %1 is what it chooses, %2 the chosen entry
    Accessible.name: accessibleName !== "" ? qsTr("%1, %2").arg(accessibleName).arg(chosen ? chosen.title : "")
                                           : chosen ? chosen.title : ""
    // Qt's own press only flips `checked` or does nothing: the click is what acts.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusRing { radius: 5 }

    onClicked: menu.popup(picker, 0, picker.height + 2)

    background: ContinuousRectangle {
        radius: 5
        color: picker.down || menu.visible ? Theme.alpha(Theme.primary, 0.1)
             : picker.hovered ? Theme.alpha(Theme.primary, 0.06) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 4
        Label {
            objectName: "chosenTitle"
            text: picker.chosen ? picker.chosen.title : ""
            font: picker.font
            color: Theme.primary
            Accessible.ignored: true
        }
        Image {
            source: Theme.symbol("chevron.up.chevron.down", Theme.secondary)
            sourceSize: Qt.size(12, 12)
            Accessible.ignored: true
        }
    }

    Menu {
        id: menu
        padding: 4
        font: picker.font
        background: ContinuousRectangle {
            implicitWidth: 120
            radius: 7
            color: Theme.controlBackground
            borderColor: Theme.separator
            borderWidth: 1
        }

        Instantiator {
            model: picker.choices
            delegate: MenuItem {
                id: item
                required property var modelData
                readonly property bool isChosen: modelData.value === picker.current
                objectName: "choice:" + modelData.value
                text: modelData.title
                font: picker.font
                leftPadding: 6
                rightPadding: 10
                topPadding: 4
                bottomPadding: 4
                indicator: null
                // Closed first: the choice may rebuild the entries, this one among them.
                onTriggered: {
                    const value = modelData.value
                    menu.close()
                    picker.picked(value)
                }
                Accessible.checkable: true
                Accessible.checked: isChosen
                contentItem: RowLayout {
                    spacing: 6
                    Image {
                        Layout.preferredWidth: 12
                        source: item.isChosen ? Theme.symbol("checkmark", item.highlighted ? "#ffffff" : Theme.primary) : ""
                        sourceSize: Qt.size(12, 12)
                    }
                    Image {
                        visible: item.modelData.symbol !== undefined
                        source: visible ? Theme.symbol(item.modelData.symbol, item.highlighted ? "#ffffff" : Theme.secondary) : ""
                        sourceSize: Qt.size(14, 14)
                    }
                    Label {
                        text: item.text
                        font: item.font
                        color: item.highlighted ? "#ffffff" : Theme.primary
                    }
                }
                background: ContinuousRectangle {
                    radius: 5
                    color: item.highlighted ? Theme.highlight : "transparent"
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
