/*
 * Translates stored key codes to and from X keysyms, X keycodes and Qt keys by searching one
 * constant table from the top. Where rows share a value, the first one answers, so the order of
 * the rows is part of the behaviour. Keys without a row are still covered between stored codes and
 * X keycodes, by adding or subtracting evdevCodeBase; they have no keysym and no Qt key here.
 */
#include "keycodetable.h"

#include <QtCore/qnamespace.h>
#include <X11/keysym.h>
#include <array>
#include <linux/input-event-codes.h>

namespace KeyCodeTable {
namespace {

// clang-format off
constexpr std::array table{
    // Letters.
    Row{0,  XK_a, "a", Qt::Key_A, 0, false, KEY_A},
    Row{11, XK_b, "b", Qt::Key_B, 0, false, KEY_B},
    Row{8,  XK_c, "c", Qt::Key_C, 0, false, KEY_C},
    Row{2,  XK_d, "d", Qt::Key_D, 0, false, KEY_D},
    Row{14, XK_e, "e", Qt::Key_E, 0, false, KEY_E},
    Row{3,  XK_f, "f", Qt::Key_F, 0, false, KEY_F},
    Row{5,  XK_g, "g", Qt::Key_G, 0, false, KEY_G},
    Row{4,  XK_h, "h", Qt::Key_H, 0, false, KEY_H},
    Row{34, XK_i, "i", Qt::Key_I, 0, false, KEY_I},
    Row{38, XK_j, "j", Qt::Key_J, 0, false, KEY_J},
    Row{40, XK_k, "k", Qt::Key_K, 0, false, KEY_K},
    Row{37, XK_l, "l", Qt::Key_L, 0, false, KEY_L},
    Row{46, XK_m, "m", Qt::Key_M, 0, false, KEY_M},
    Row{45, XK_n, "n", Qt::Key_N, 0, false, KEY_N},
    Row{31, XK_o, "o", Qt::Key_O, 0, false, KEY_O},
    Row{35, XK_p, "p", Qt::Key_P, 0, false, KEY_P},
    Row{12, XK_q, "q", Qt::Key_Q, 0, false, KEY_Q},
    Row{15, XK_r, "r", Qt::Key_R, 0, false, KEY_R},
    Row{1,  XK_s, "s", Qt::Key_S, 0, false, KEY_S},
    Row{17, XK_t, "t", Qt::Key_T, 0, false, KEY_T},
    Row{32, XK_u, "u", Qt::Key_U, 0, false, KEY_U},
    Row{9,  XK_v, "v", Qt::Key_V, 0, false, KEY_V},
    Row{13, XK_w, "w", Qt::Key_W, 0, false, KEY_W},
    Row{7,  XK_x, "x", Qt::Key_X, 0, false, KEY_X},
    Row{16, XK_y, "y", Qt::Key_Y, 0, false, KEY_Y},
    Row{6,  XK_z, "z", Qt::Key_Z, 0, false, KEY_Z},
    // Digits and punctuation of the main block.
    Row{29, XK_0, "0", Qt::Key_0, Qt::Key_ParenRight, false, KEY_0},
    Row{18, XK_1, "1", Qt::Key_1, Qt::Key_Exclam, false, KEY_1},
    Row{19, XK_2, "2", Qt::Key_2, Qt::Key_At, false, KEY_2},
    Row{20, XK_3, "3", Qt::Key_3, Qt::Key_NumberSign, false, KEY_3},
    Row{21, XK_4, "4", Qt::Key_4, Qt::Key_Dollar, false, KEY_4},
    Row{23, XK_5, "5", Qt::Key_5, Qt::Key_Percent, false, KEY_5},
    Row{22, XK_6, "6", Qt::Key_6, Qt::Key_AsciiCircum, false, KEY_6},
    Row{26, XK_7, "7", Qt::Key_7, Qt::Key_Ampersand, false, KEY_7},
    Row{28, XK_8, "8", Qt::Key_8, Qt::Key_Asterisk, false, KEY_8},
    Row{25, XK_9, "9", Qt::Key_9, Qt::Key_ParenLeft, false, KEY_9},
    Row{27, XK_minus, "minus", Qt::Key_Minus, Qt::Key_Underscore, false, KEY_MINUS},
    Row{24, XK_equal, "equal", Qt::Key_Equal, Qt::Key_Plus, false, KEY_EQUAL},
    Row{33, XK_bracketleft, "bracketleft", Qt::Key_BracketLeft, Qt::Key_BraceLeft, false, KEY_LEFTBRACE},
    Row{30, XK_bracketright, "bracketright", Qt::Key_BracketRight, Qt::Key_BraceRight, false, KEY_RIGHTBRACE},
    Row{42, XK_backslash, "backslash", Qt::Key_Backslash, Qt::Key_Bar, false, KEY_BACKSLASH},
    Row{41, XK_semicolon, "semicolon", Qt::Key_Semicolon, Qt::Key_Colon, false, KEY_SEMICOLON},
    Row{39, XK_apostrophe, "apostrophe", Qt::Key_Apostrophe, Qt::Key_QuoteDbl, false, KEY_APOSTROPHE},
    Row{43, XK_comma, "comma", Qt::Key_Comma, Qt::Key_Less, false, KEY_COMMA},
    Row{47, XK_period, "period", Qt::Key_Period, Qt::Key_Greater, false, KEY_DOT},
    Row{44, XK_slash, "slash", Qt::Key_Slash, Qt::Key_Question, false, KEY_SLASH},
    Row{50, XK_grave, "grave", Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, false, KEY_GRAVE},
    // Editing and navigation.
    Row{49,  XK_space, "space", Qt::Key_Space, 0, false, KEY_SPACE},
    Row{36,  XK_Return, "Return", Qt::Key_Return, 0, false, KEY_ENTER},
    Row{48,  XK_Tab, "Tab", Qt::Key_Tab, Qt::Key_Backtab, false, KEY_TAB},
    Row{51,  XK_BackSpace, "BackSpace", Qt::Key_Backspace, 0, false, KEY_BACKSPACE},
    Row{117, XK_Delete, "Delete", Qt::Key_Delete, 0, false, KEY_DELETE},
    Row{53,  XK_Escape, "Escape", Qt::Key_Escape, 0, false, KEY_ESC},
    Row{114, XK_Insert, "Insert", Qt::Key_Insert, 0, false, KEY_INSERT},
    Row{123, XK_Left, "Left", Qt::Key_Left, 0, false, KEY_LEFT},
    Row{124, XK_Right, "Right", Qt::Key_Right, 0, false, KEY_RIGHT},
    Row{126, XK_Up, "Up", Qt::Key_Up, 0, false, KEY_UP},
    Row{125, XK_Down, "Down", Qt::Key_Down, 0, false, KEY_DOWN},
    Row{115, XK_Home, "Home", Qt::Key_Home, 0, false, KEY_HOME},
    Row{119, XK_End, "End", Qt::Key_End, 0, false, KEY_END},
    Row{116, XK_Page_Up, "Page_Up", Qt::Key_PageUp, 0, false, KEY_PAGEUP},
    Row{121, XK_Page_Down, "Page_Down", Qt::Key_PageDown, 0, false, KEY_PAGEDOWN},
    // Function keys.
    Row{122, XK_F1, "F1", Qt::Key_F1, 0, false, KEY_F1},
    Row{120, XK_F2, "F2", Qt::Key_F2, 0, false, KEY_F2},
    Row{99,  XK_F3, "F3", Qt::Key_F3, 0, false, KEY_F3},
    Row{118, XK_F4, "F4", Qt::Key_F4, 0, false, KEY_F4},
    Row{96,  XK_F5, "F5", Qt::Key_F5, 0, false, KEY_F5},
    Row{97,  XK_F6, "F6", Qt::Key_F6, 0, false, KEY_F6},
    Row{98,  XK_F7, "F7", Qt::Key_F7, 0, false, KEY_F7},
    Row{100, XK_F8, "F8", Qt::Key_F8, 0, false, KEY_F8},
    Row{101, XK_F9, "F9", Qt::Key_F9, 0, false, KEY_F9},
    Row{109, XK_F10, "F10", Qt::Key_F10, 0, false, KEY_F10},
    Row{103, XK_F11, "F11", Qt::Key_F11, 0, false, KEY_F11},
    Row{111, XK_F12, "F12", Qt::Key_F12, 0, false, KEY_F12},
    Row{105, XK_F13, "F13", Qt::Key_F13, 0, false, KEY_F13},
    Row{107, XK_F14, "F14", Qt::Key_F14, 0, false, KEY_F14},
    Row{113, XK_F15, "F15", Qt::Key_F15, 0, false, KEY_F15},
    Row{106, XK_F16, "F16", Qt::Key_F16, 0, false, KEY_F16},
    Row{64,  XK_F17, "F17", Qt::Key_F17, 0, false, KEY_F17},
    Row{79,  XK_F18, "F18", Qt::Key_F18, 0, false, KEY_F18},
    Row{80,  XK_F19, "F19", Qt::Key_F19, 0, false, KEY_F19},
    Row{90,  XK_F20, "F20", Qt::Key_F20, 0, false, KEY_F20},
    // Keypad.
    Row{82, XK_KP_0, "KP_0", Qt::Key_0, 0, true, KEY_KP0},
    Row{83, XK_KP_1, "KP_1", Qt::Key_1, 0, true, KEY_KP1},
    Row{84, XK_KP_2, "KP_2", Qt::Key_2, 0, true, KEY_KP2},
    Row{85, XK_KP_3, "KP_3", Qt::Key_3, 0, true, KEY_KP3},
    Row{86, XK_KP_4, "KP_4", Qt::Key_4, 0, true, KEY_KP4},
    Row{87, XK_KP_5, "KP_5", Qt::Key_5, 0, true, KEY_KP5},
    Row{88, XK_KP_6, "KP_6", Qt::Key_6, 0, true, KEY_KP6},
    Row{89, XK_KP_7, "KP_7", Qt::Key_7, 0, true, KEY_KP7},
    Row{91, XK_KP_8, "KP_8", Qt::Key_8, 0, true, KEY_KP8},
    Row{92, XK_KP_9, "KP_9", Qt::Key_9, 0, true, KEY_KP9},
    Row{65, XK_KP_Decimal, "KP_Decimal", Qt::Key_Period, 0, true, KEY_KPDOT},
    Row{67, XK_KP_Multiply, "KP_Multiply", Qt::Key_Asterisk, 0, true, KEY_KPASTERISK},
    Row{69, XK_KP_Add, "KP_Add", Qt::Key_Plus, 0, true, KEY_KPPLUS},
    Row{75, XK_KP_Divide, "KP_Divide", Qt::Key_Slash, 0, true, KEY_KPSLASH},
    Row{78, XK_KP_Subtract, "KP_Subtract", Qt::Key_Minus, 0, true, KEY_KPMINUS},
    Row{81, XK_KP_Equal, "KP_Equal", Qt::Key_Equal, 0, true, KEY_KPEQUAL},
    Row{76, XK_KP_Enter, "KP_Enter", Qt::Key_Enter, 0, true, KEY_KPENTER},
    // Modifiers. Qt does not tell left from right for these, so the left row answers for both.
    Row{55, XK_Super_L, "Super_L", Qt::Key_Super_L, Qt::Key_Meta, false, KEY_LEFTMETA},
    Row{54, XK_Super_R, "Super_R", Qt::Key_Super_R, 0, false, KEY_RIGHTMETA},
    Row{56, XK_Shift_L, "Shift_L", Qt::Key_Shift, 0, false, KEY_LEFTSHIFT},
    Row{60, XK_Shift_R, "Shift_R", Qt::Key_Shift, 0, false, KEY_RIGHTSHIFT},
    Row{58, XK_Alt_L, "Alt_L", Qt::Key_Alt, 0, false, KEY_LEFTALT},
    Row{61, XK_Alt_R, "Alt_R", Qt::Key_Alt, Qt::Key_AltGr, false, KEY_RIGHTALT},
    Row{59, XK_Control_L, "Control_L", Qt::Key_Control, 0, false, KEY_LEFTCTRL},
    Row{62, XK_Control_R, "Control_R", Qt::Key_Control, 0, false, KEY_RIGHTCTRL},
    Row{57, XK_Caps_Lock, "Caps_Lock", Qt::Key_CapsLock, 0, false, KEY_CAPSLOCK},
};
// clang-format on

const Row* findRow(auto matches) {
    // The first match wins. Qt::Key_Shift stands in the rows of codes 56 and 60, so a search by Qt
    // key gives 56, the left one; moving the right row up would change that. The pointer leads
    // into the constant table and stays valid for the whole run.
    for (const Row& row : table)
        if (matches(row))
            return &row;
    // Callers must test for null: it is the normal answer for a key the table does not list.
    return nullptr;
}

} // namespace

std::span<const Row> rows() {
    return table;
}

// Codes must be unique, since a second row with the same code would never be reached from here.
// Code 0 is the letter A, an ordinary key, so 0 cannot be used to mean "no key".
const Row* rowForCode(quint16 code) {
    return findRow([code](const Row& r) { return r.code == code; });
}

// Gives the unshifted symbol of the key: code 18 gives XK_1, not the exclamation mark. A code made
// from evdevCodeBase has no row and so no keysym, although xKeycodeFor() can still place it.
std::optional<quint32> keysymFor(quint16 code) {
    const Row* row = rowForCode(code);
    return row ? std::optional(row->keysym) : std::nullopt;
}

// Gives the main Qt key, never the alternative one. The keypad flag is lost on the way: codes 29
// and 82 both give Qt::Key_0, so a caller that needs to tell them apart must look at the row.
std::optional<int> qtKeyFor(quint16 code) {
    const Row* row = rowForCode(code);
    return row ? std::optional(row->qtKey) : std::nullopt;
}

// An X keycode is the kernel's evdev code plus a fixed offset, so this names the physical key
// whatever the keyboard layout prints on it.
std::optional<quint16> codeForXKeycode(quint32 keycode) {
    // The lower bound is tested first because the subtraction is unsigned: a keycode below the
    // offset would wrap to a huge number. Keycode 0, which stands for no key, is turned away here
    // too, as is the offset itself, which would be evdev code 0.
    if (keycode <= xKeycodeOffset || keycode - xKeycodeOffset > lastEvdevCode)
        return std::nullopt;
    const quint32 evdev = keycode - xKeycodeOffset;
    const Row* row = findRow([evdev](const Row& r) { return r.evdev == evdev; });
    // A listed key gets its table code, so KEY_A plus the offset gives 0. Any other gets
    // evdevCodeBase plus its evdev code, which lets a key the table does not know be stored as
    // well. The sum must fit in 16 bits and stay clear of the codes in the table.
    return row ? row->code : quint16(evdevCodeBase + evdev);
}

// Undoes codeForXKeycode(): a keycode accepted there comes back unchanged from the code it was
// given.
std::optional<quint32> xKeycodeFor(quint16 code) {
    // The table goes first, as in the other direction, so a listed code is never taken for a
    // computed one.
    if (const Row* row = rowForCode(code))
        return quint32(row->evdev) + xKeycodeOffset;
    // The base itself is excluded because it would mean evdev code 0, which codeForXKeycode() does
    // not accept either.
    if (code > evdevCodeBase && code <= evdevCodeBase + lastEvdevCode)
        return quint32(code - evdevCodeBase) + xKeycodeOffset;
    return std::nullopt;
}

// Compares the exact keysym, so it must be the unshifted one: XK_a gives code 0, while XK_A is in
// no row and gives none. Keypad keysyms are distinct, so XK_KP_0 gives 82 and XK_0 gives 29.
std::optional<quint16> codeForKeysym(quint32 keysym) {
    const Row* row = findRow([keysym](const Row& r) { return r.keysym == keysym; });
    return row ? std::optional(row->code) : std::nullopt;
}

// The keypad flag decides between keys that Qt gives the same number: Qt::Key_Plus is code 69 on
// the keypad and 24, the shifted equal key, on the main block.
std::optional<quint16> codeForQtKey(int qtKey, bool keypad) {
    // Zero must not reach the search: it marks a row without an alternative key, so it would match
    // the very first row and come back as the letter A.
    if (qtKey == 0 || qtKey == Qt::Key_unknown)
        return std::nullopt;
    auto inSection = [qtKey](bool onKeypad) {
        return findRow([=](const Row& r) {
            // The alternative key catches presses that Qt reports by their shifted symbol:
            // Qt::Key_Exclam leads to code 18, the key of the digit 1, and Qt::Key_Backtab to 48,
            // the Tab key.
            return r.keypad == onKeypad && (r.qtKey == qtKey || r.altQtKey == qtKey);
        });
    };
    // A keypad press may carry a key that only the main section lists, such as Qt::Key_Home with
    // Num Lock off; it then falls through to code 115. The reverse is not tried: Qt::Key_Enter
    // without the keypad flag gives none.
    const Row* row = keypad ? inSection(true) : nullptr;
    if (!row)
        row = inSection(false);
    return row ? std::optional(row->code) : std::nullopt;
}

} // namespace KeyCodeTable
