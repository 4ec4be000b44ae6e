import QtQuick
import Tovani.Ui

// A faint tinted panel with a slightly darker rim, behind cards and tiles.
ContinuousRectangle {
    radius: 12
    color: Theme.alpha(Theme.primary, 0.045)
    borderColor: Theme.alpha(Theme.primary, 0.06)
    borderWidth: 1
}
