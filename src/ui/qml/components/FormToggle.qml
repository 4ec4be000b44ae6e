import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A row with a title and a switch at the trailing edge. The switch shows `checked`; a click asks
// for the other value through `toggled` and the switch keeps showing `checked`, so that the
// owner decides what is shown (a refused change springs back).
FormRow {
    id: toggle
    property bool checked
    readonly property alias control: control
    signal toggled(bool on)

    ToggleSwitch {
        id: control
        checked: toggle.checked
        Accessible.name: toggle.title
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => toggle.checked)
            toggle.toggled(wanted)
        }
    }
}
