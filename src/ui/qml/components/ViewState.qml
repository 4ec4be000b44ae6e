import QtQml

// A view's own transient state (a hover flag, a chosen unit, text being edited): it starts from
// the given value, lives as long as the view, and is never written to a model.
QtObject {
    property var value
}
