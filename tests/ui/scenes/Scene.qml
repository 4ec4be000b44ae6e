import QtQuick
import Tovani.Ui

// One screenshot: a window of the program's look holding the view to draw, with `prepare`
// setting the models to the state to show. The fixture has been reset, and its desktop set to
// light or dark, before `prepare` runs; motion is off so that everything has settled.
TovaniWindow {
    property string name
    function prepare() {}
}
