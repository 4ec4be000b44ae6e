#pragma once

#include "keycombo.h"

#include <optional>

class QKeyEvent;

namespace ShortcutKeys {
// The combination of a key press, or none when it cannot serve as the shortcut.
std::optional<KeyCombo> comboForEvent(const QKeyEvent& event);
} // namespace ShortcutKeys
