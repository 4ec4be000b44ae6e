#include "keycomboevent.h"

#include "shortcutkeys.h"

#include <QKeyEvent>

std::optional<KeyCombo> ShortcutKeys::comboForEvent(const QKeyEvent& event) {
    // Qt's key is the unshifted-or-shifted symbol without Ctrl's control characters, which
    // is what the label wants; event.text() would give "\x03" for Ctrl+C.
    return comboForKeyPress(event.key(), event.modifiers());
}
