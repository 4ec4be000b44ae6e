import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovani.Ui

// A time interval stored in seconds, edited in seconds or in minutes. Shows `seconds`; asks for
// a new value through `secondsPicked`. The unit is this view's own: chosen from the value when
// the field appears, then only by the user.
RowLayout {
    id: field
    property int seconds
    property int lower
    property int upper
    // Said with the unit shown: "Move every, seconds".
    property string accessibleName: qsTr("Interval")
    signal secondsPicked(int seconds)

    spacing: 6

    ViewState {
        id: unit
        value: 0
        Component.onCompleted: value = ControlRules.startUnit(field.seconds)
    }
    readonly property bool inMinutes: ControlRules.unitNames[unit.value] === "min"
    readonly property int shown: ControlRules.shownValue(seconds, lower, unit.value)
    //: What a screen reader calls the field: %1 is what it sets, %2 its unit (minutes or seconds)
    readonly property string spokenName: qsTr("%1, %2").arg(accessibleName)
                                                       .arg(inMinutes ? qsTr("minutes") : qsTr("seconds"))

    IntegerField {
        objectName: "number"
        implicitWidth: 56
        value: field.shown
        Accessible.name: field.spokenName
        onEdited: (v) => field.secondsPicked(ControlRules.secondsFor(v, unit.value, field.lower, field.upper))
    }
    Stepper {
        objectName: "stepper"
        value: field.shown
        from: ControlRules.unitLower(field.lower, unit.value)
        to: ControlRules.unitUpper(field.upper, unit.value)
        accessibleName: field.spokenName
        onStepped: (v) => field.secondsPicked(ControlRules.secondsFor(v, unit.value, field.lower, field.upper))
    }
    SegmentedControl {
        objectName: "unit"
        implicitWidth: 96
        // The unit names are keys: what is shown and said is their text.
        //: The unit segment for minutes
        segments: ControlRules.unitNames.map((name) => name === "min" ? qsTr("min")
                                                                       //: The unit segment for seconds
                                                                       : qsTr("sec"))
        accessibleNames: ControlRules.unitNames.map((name) => name === "min" ? qsTr("minutes") : qsTr("seconds"))
        currentIndex: unit.value
        accessibleName: qsTr("Unit")
        onActivated: (index) => {
            // Switching to minutes first rounds the stored value to whole minutes.
            if (ControlRules.unitNames[index] === "min" && !field.inMinutes)
                field.secondsPicked(ControlRules.roundedToMinutes(field.seconds, field.lower, field.upper))
            unit.value = index
        }
    }
}
