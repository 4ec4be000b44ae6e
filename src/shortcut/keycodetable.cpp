#include "keycodetable.h"

#include <QtCore/qnamespace.h>
#include <X11/keysym.h>
#include <array>

namespace KeyCodeTable {
namespace {

// clang-format off
constexpr std::array table{
    // Letters.
    Row{0,  XK_a, "a", Qt::Key_A, 0, false},
    Row{11, XK_b, "b", Qt::Key_B, 0, false},
    Row{8,  XK_c, "c", Qt::Key_C, 0, false},
    Row{2,  XK_d, "d", Qt::Key_D, 0, false},
    Row{14, XK_e, "e", Qt::Key_E, 0, false},
    Row{3,  XK_f, "f", Qt::Key_F, 0, false},
    Row{5,  XK_g, "g", Qt::Key_G, 0, false},
    Row{4,  XK_h, "h", Qt::Key_H, 0, false},
    Row{34, XK_i, "i", Qt::Key_I, 0, false},
    Row{38, XK_j, "j", Qt::Key_J, 0, false},
    Row{40, XK_k, "k", Qt::Key_K, 0, false},
    Row{37, XK_l, "l", Qt::Key_L, 0, false},
    Row{46, XK_m, "m", Qt::Key_M, 0, false},
    Row{45, XK_n, "n", Qt::Key_N, 0, false},
    Row{31, XK_o, "o", Qt::Key_O, 0, false},
    Row{35, XK_p, "p", Qt::Key_P, 0, false},
    Row{12, XK_q, "q", Qt::Key_Q, 0, false},
    Row{15, XK_r, "r", Qt::Key_R, 0, false},
    Row{1,  XK_s, "s", Qt::Key_S, 0, false},
    Row{17, XK_t, "t", Qt::Key_T, 0, false},
    Row{32, XK_u, "u", Qt::Key_U, 0, false},
    Row{9,  XK_v, "v", Qt::Key_V, 0, false},
    Row{13, XK_w, "w", Qt::Key_W, 0, false},
    Row{7,  XK_x, "x", Qt::Key_X, 0, false},
    Row{16, XK_y, "y", Qt::Key_Y, 0, false},
    Row{6,  XK_z, "z", Qt::Key_Z, 0, false},
    // Digits and punctuation of the main block.
    Row{29, XK_0, "0", Qt::Key_0, Qt::Key_ParenRight, false},
    Row{18, XK_1, "1", Qt::Key_1, Qt::Key_Exclam, false},
    Row{19, XK_2, "2", Qt::Key_2, Qt::Key_At, false},
    Row{20, XK_3, "3", Qt::Key_3, Qt::Key_NumberSign, false},
    Row{21, XK_4, "4", Qt::Key_4, Qt::Key_Dollar, false},
    Row{23, XK_5, "5", Qt::Key_5, Qt::Key_Percent, false},
    Row{22, XK_6, "6", Qt::Key_6, Qt::Key_AsciiCircum, false},
    Row{26, XK_7, "7", Qt::Key_7, Qt::Key_Ampersand, false},
    Row{28, XK_8, "8", Qt::Key_8, Qt::Key_Asterisk, false},
    Row{25, XK_9, "9", Qt::Key_9, Qt::Key_ParenLeft, false},
    Row{27, XK_minus, "minus", Qt::Key_Minus, Qt::Key_Underscore, false},
    Row{24, XK_equal, "equal", Qt::Key_Equal, Qt::Key_Plus, false},
    Row{33, XK_bracketleft, "bracketleft", Qt::Key_BracketLeft, Qt::Key_BraceLeft, false},
    Row{30, XK_bracketright, "bracketright", Qt::Key_BracketRight, Qt::Key_BraceRight, false},
    Row{42, XK_backslash, "backslash", Qt::Key_Backslash, Qt::Key_Bar, false},
    Row{41, XK_semicolon, "semicolon", Qt::Key_Semicolon, Qt::Key_Colon, false},
    Row{39, XK_apostrophe, "apostrophe", Qt::Key_Apostrophe, Qt::Key_QuoteDbl, false},
    Row{43, XK_comma, "comma", Qt::Key_Comma, Qt::Key_Less, false},
    Row{47, XK_period, "period", Qt::Key_Period, Qt::Key_Greater, false},
    Row{44, XK_slash, "slash", Qt::Key_Slash, Qt::Key_Question, false},
    Row{50, XK_grave, "grave", Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, false},
    // Editing and navigation.
    Row{49,  XK_space, "space", Qt::Key_Space, 0, false},
    Row{36,  XK_Return, "Return", Qt::Key_Return, 0, false},
    Row{48,  XK_Tab, "Tab", Qt::Key_Tab, Qt::Key_Backtab, false},
    Row{51,  XK_BackSpace, "BackSpace", Qt::Key_Backspace, 0, false},
    Row{117, XK_Delete, "Delete", Qt::Key_Delete, 0, false},
    Row{53,  XK_Escape, "Escape", Qt::Key_Escape, 0, false},
    Row{114, XK_Insert, "Insert", Qt::Key_Insert, 0, false},
    Row{123, XK_Left, "Left", Qt::Key_Left, 0, false},
    Row{124, XK_Right, "Right", Qt::Key_Right, 0, false},
    Row{126, XK_Up, "Up", Qt::Key_Up, 0, false},
    Row{125, XK_Down, "Down", Qt::Key_Down, 0, false},
    Row{115, XK_Home, "Home", Qt::Key_Home, 0, false},
    Row{119, XK_End, "End", Qt::Key_End, 0, false},
    Row{116, XK_Page_Up, "Page_Up", Qt::Key_PageUp, 0, false},
    Row{121, XK_Page_Down, "Page_Down", Qt::Key_PageDown, 0, false},
    // Function keys.
    Row{122, XK_F1, "F1", Qt::Key_F1, 0, false},
    Row{120, XK_F2, "F2", Qt::Key_F2, 0, false},
    Row{99,  XK_F3, "F3", Qt::Key_F3, 0, false},
    Row{118, XK_F4, "F4", Qt::Key_F4, 0, false},
    Row{96,  XK_F5, "F5", Qt::Key_F5, 0, false},
    Row{97,  XK_F6, "F6", Qt::Key_F6, 0, false},
    Row{98,  XK_F7, "F7", Qt::Key_F7, 0, false},
    Row{100, XK_F8, "F8", Qt::Key_F8, 0, false},
    Row{101, XK_F9, "F9", Qt::Key_F9, 0, false},
    Row{109, XK_F10, "F10", Qt::Key_F10, 0, false},
    Row{103, XK_F11, "F11", Qt::Key_F11, 0, false},
    Row{111, XK_F12, "F12", Qt::Key_F12, 0, false},
    Row{105, XK_F13, "F13", Qt::Key_F13, 0, false},
    Row{107, XK_F14, "F14", Qt::Key_F14, 0, false},
    Row{113, XK_F15, "F15", Qt::Key_F15, 0, false},
    Row{106, XK_F16, "F16", Qt::Key_F16, 0, false},
    Row{64,  XK_F17, "F17", Qt::Key_F17, 0, false},
    Row{79,  XK_F18, "F18", Qt::Key_F18, 0, false},
    Row{80,  XK_F19, "F19", Qt::Key_F19, 0, false},
    Row{90,  XK_F20, "F20", Qt::Key_F20, 0, false},
    // Keypad.
    Row{82, XK_KP_0, "KP_0", Qt::Key_0, 0, true},
    Row{83, XK_KP_1, "KP_1", Qt::Key_1, 0, true},
    Row{84, XK_KP_2, "KP_2", Qt::Key_2, 0, true},
    Row{85, XK_KP_3, "KP_3", Qt::Key_3, 0, true},
    Row{86, XK_KP_4, "KP_4", Qt::Key_4, 0, true},
    Row{87, XK_KP_5, "KP_5", Qt::Key_5, 0, true},
    Row{88, XK_KP_6, "KP_6", Qt::Key_6, 0, true},
    Row{89, XK_KP_7, "KP_7", Qt::Key_7, 0, true},
    Row{91, XK_KP_8, "KP_8", Qt::Key_8, 0, true},
    Row{92, XK_KP_9, "KP_9", Qt::Key_9, 0, true},
    Row{65, XK_KP_Decimal, "KP_Decimal", Qt::Key_Period, 0, true},
    Row{67, XK_KP_Multiply, "KP_Multiply", Qt::Key_Asterisk, 0, true},
    Row{69, XK_KP_Add, "KP_Add", Qt::Key_Plus, 0, true},
    Row{75, XK_KP_Divide, "KP_Divide", Qt::Key_Slash, 0, true},
    Row{78, XK_KP_Subtract, "KP_Subtract", Qt::Key_Minus, 0, true},
    Row{81, XK_KP_Equal, "KP_Equal", Qt::Key_Equal, 0, true},
    Row{76, XK_KP_Enter, "KP_Enter", Qt::Key_Enter, 0, true},
    // Modifiers. Qt does not tell left from right for these, so the left row answers for both.
    Row{55, XK_Super_L, "Super_L", Qt::Key_Super_L, Qt::Key_Meta, false},
    Row{54, XK_Super_R, "Super_R", Qt::Key_Super_R, 0, false},
    Row{56, XK_Shift_L, "Shift_L", Qt::Key_Shift, 0, false},
    Row{60, XK_Shift_R, "Shift_R", Qt::Key_Shift, 0, false},
    Row{58, XK_Alt_L, "Alt_L", Qt::Key_Alt, 0, false},
    Row{61, XK_Alt_R, "Alt_R", Qt::Key_Alt, Qt::Key_AltGr, false},
    Row{59, XK_Control_L, "Control_L", Qt::Key_Control, 0, false},
    Row{62, XK_Control_R, "Control_R", Qt::Key_Control, 0, false},
    Row{57, XK_Caps_Lock, "Caps_Lock", Qt::Key_CapsLock, 0, false},
};
// clang-format on

const Row* findRow(auto matches) {
    for (const Row& row : table)
        if (matches(row))
            return &row;
    return nullptr;
}

} // namespace

std::span<const Row> rows() {
    return table;
}

const Row* rowForCode(quint16 code) {
    return findRow([code](const Row& r) { return r.code == code; });
}

std::optional<quint32> keysymFor(quint16 code) {
    const Row* row = rowForCode(code);
    return row ? std::optional(row->keysym) : std::nullopt;
}

std::optional<int> qtKeyFor(quint16 code) {
    const Row* row = rowForCode(code);
    return row ? std::optional(row->qtKey) : std::nullopt;
}

std::optional<quint16> codeForKeysym(quint32 keysym) {
    const Row* row = findRow([keysym](const Row& r) { return r.keysym == keysym; });
    return row ? std::optional(row->code) : std::nullopt;
}

std::optional<quint16> codeForQtKey(int qtKey, bool keypad) {
    if (qtKey == 0 || qtKey == Qt::Key_unknown)
        return std::nullopt;
    auto inSection = [qtKey](bool onKeypad) {
        return findRow([=](const Row& r) {
            return r.keypad == onKeypad && (r.qtKey == qtKey || r.altQtKey == qtKey);
        });
    };
    const Row* row = keypad ? inSection(true) : nullptr;
    if (!row)
        row = inSection(false);
    return row ? std::optional(row->code) : std::nullopt;
}

} // namespace KeyCodeTable
