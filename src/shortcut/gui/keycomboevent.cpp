#include "keycomboevent.h"

#include "shortcutkeys.h"

#include <QKeyEvent>

std::optional<KeyCombo> ShortcutKeys::comboForEvent(const QKeyEvent& event) {
    // Qt's key is the unshifted-or-shifted symbol without Ctrl's control characters, which
    // is what the label wants; event.text() would give "\x03" for Ctrl+C. The native scan
    // code is the X keycode of the physical key (0 where there is none).
    return comboForKeyPress(event.key(), event.modifiers(), event.nativeScanCode());
}
