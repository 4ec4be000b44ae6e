#include "keycomboevent.h"

#include "shortcutkeys.h"

#include <QKeyEvent>
#include <QKeySequence>

std::optional<KeyCombo> ShortcutKeys::comboForEvent(const QKeyEvent& event) {
    // Qt's key is the unshifted-or-shifted symbol without Ctrl's control characters, which
    // is what the label wants; event.text() would give "\x03" for Ctrl+C. The native scan
    // code is the X keycode of the physical key (0 where there is none).
    // A key that types nothing (Print, Menu, a media key) goes by Qt's name for it.
    return comboForKeyPress(event.key(), event.modifiers(), event.nativeScanCode(),
                            QKeySequence(event.key()).toString(QKeySequence::NativeText));
}
