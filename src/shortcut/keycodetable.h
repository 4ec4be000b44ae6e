#pragma once

#include <QtGlobal>
#include <optional>
#include <span>

// The one table that ties a stored key code (the stable virtual key code of a physical key,
// as kept in the settings) to the physical key on Linux (its evdev code, from which X and
// Wayland keycodes follow), to the keysym that key has on a US layout (its name is what the
// XDG shortcut triggers use) and to the Qt keys it types there.
namespace KeyCodeTable {

struct Row {
    quint16 code;
    quint32 keysym;
    const char* keysymName; // as the XDG shortcut triggers and xkb name it
    int qtKey;
    int altQtKey; // what Qt reports for the same key with Shift (US layout), or 0
    bool keypad;
    quint16 evdev; // the key's Linux input event code (KEY_*)
};

// X servers and XWayland number keys as the evdev code plus 8.
constexpr quint32 xKeycodeOffset = 8;
// A key without a row (the ISO key between left Shift and Z, the Japanese keyboards' Ro and Yen,
// media keys...) is stored as this plus its evdev code: still the physical key, and never a
// code of a row.
constexpr quint16 evdevCodeBase = 0x1000;
constexpr quint16 lastEvdevCode = 0x2ff; // KEY_MAX

std::span<const Row> rows();

// The first row of `code` is the one used to grab it.
const Row* rowForCode(quint16 code);
std::optional<quint32> keysymFor(quint16 code);
std::optional<int> qtKeyFor(quint16 code);
std::optional<quint16> codeForKeysym(quint32 keysym);
// The physical key behind an X keycode (a key event's native scan code), whatever the layout:
// its row's code, or the code that names its evdev code. None only for what names no key.
std::optional<quint16> codeForXKeycode(quint32 keycode);
std::optional<quint32> xKeycodeFor(quint16 code);
// `keypad` is whether Qt flagged the press as coming from the keypad; keypad presses of keys
// that only exist off the keypad (arrows with NumLock off) still find their key.
std::optional<quint16> codeForQtKey(int qtKey, bool keypad);

} // namespace KeyCodeTable
