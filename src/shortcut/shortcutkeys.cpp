/*
 * Translates modifiers between Qt's flags, the stored KeyCombo bits and the hot-key flags, and
 * turns a key press into a combination that can be stored. comboForKeyPress ties the parts
 * together: it maps the modifiers, finds the physical key, picks a label and lets KeyCombo decide
 * whether the result qualifies. The only lasting data is the table of special key names, built on
 * first use.
 */
#include "shortcutkeys.h"

#include "keycodetable.h"

#include <QStringList>

namespace ShortcutKeys {
namespace {

constexpr quint32 carbonCommand = 0x0100;
constexpr quint32 carbonShift = 0x0200;
constexpr quint32 carbonOption = 0x0800;
constexpr quint32 carbonControl = 0x1000;

constexpr quint64 allowedModifiers =
    KeyCombo::shift | KeyCombo::control | KeyCombo::option | KeyCombo::command;

// What the key types when pressed alone, upper-cased, as its label.
QString characterLabel(int qtKey) {
    // Below 0x01000000 a Qt key is a Unicode code point, so 0x43 gives "C"; from there on Qt
    // numbers keys without a character, such as Escape and the arrows.
    if (qtKey <= 0 || qtKey >= 0x01000000)
        return {};
    const char32_t character = static_cast<char32_t>(qtKey);
    // Trimming turns a space into an empty label, so blank characters count as having none.
    return QString::fromUcs4(&character, 1).toUpper().trimmed();
}

} // namespace

const QHash<quint16, QString>& specialKeyNames() {
    static const QHash<quint16, QString> names = [] {
        QHash<quint16, QString> map{
            {49, QStringLiteral("Space")}, {36, QStringLiteral("↩")},  {48, QStringLiteral("⇥")},
            {51, QStringLiteral("⌫")},     {117, QStringLiteral("⌦")}, {53, QStringLiteral("⎋")},
            {123, QStringLiteral("←")},    {124, QStringLiteral("→")}, {126, QStringLiteral("↑")},
            {125, QStringLiteral("↓")},    {115, QStringLiteral("↖")}, {119, QStringLiteral("↘")},
            {116, QStringLiteral("⇞")},    {121, QStringLiteral("⇟")},
        };
        // The numbers follow the order of functionKeyCodes: its first code becomes F1, so
        // reordering that list would rename the keys.
        int number = 1;
        for (quint16 code : KeyCombo::functionKeyCodes)
            map.insert(code, QStringLiteral("F%1").arg(number++));
        return map;
    }();
    return names;
}

QString displayString(const KeyCombo& combo) {
    QStringList parts;
    if (combo.modifiers & KeyCombo::control)
        parts << QStringLiteral("Ctrl");
    if (combo.modifiers & KeyCombo::option)
        parts << QStringLiteral("Alt");
    if (combo.modifiers & KeyCombo::shift)
        parts << QStringLiteral("Shift");
    if (combo.modifiers & KeyCombo::command)
        parts << QStringLiteral("Super");
    if (!combo.keyLabel.isEmpty())
        parts << combo.keyLabel;
    return parts.join(QLatin1Char('+'));
}

// Control with option gives 0x1000 | 0x0800 = 0x1800. modifiersFromCarbon undoes this, and the two
// must stay in step.
quint32 carbonModifiers(const KeyCombo& combo) {
    quint32 flags = 0;
    if (combo.modifiers & KeyCombo::command)
        flags |= carbonCommand;
    if (combo.modifiers & KeyCombo::option)
        flags |= carbonOption;
    if (combo.modifiers & KeyCombo::control)
        flags |= carbonControl;
    if (combo.modifiers & KeyCombo::shift)
        flags |= carbonShift;
    return flags;
}

// Flags other than these four are dropped.
quint64 modifiersFromCarbon(quint32 carbon) {
    quint64 modifiers = 0;
    if (carbon & carbonCommand)
        modifiers |= KeyCombo::command;
    if (carbon & carbonOption)
        modifiers |= KeyCombo::option;
    if (carbon & carbonControl)
        modifiers |= KeyCombo::control;
    if (carbon & carbonShift)
        modifiers |= KeyCombo::shift;
    return modifiers;
}

// Qt's keypad flag has no stored bit and is lost here; comboForKeyPress reads it from the original
// modifiers instead.
quint64 modifiersFromQt(Qt::KeyboardModifiers modifiers) {
    quint64 bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= KeyCombo::shift;
    if (modifiers & Qt::ControlModifier)
        bits |= KeyCombo::control;
    if (modifiers & Qt::AltModifier)
        bits |= KeyCombo::option;
    if (modifiers & Qt::MetaModifier)
        bits |= KeyCombo::command;
    return bits;
}

std::optional<KeyCombo> comboForKeyPress(int qtKey, Qt::KeyboardModifiers qtModifiers,
                                         quint32 nativeScanCode, const QString& keyName) {
    const quint64 modifiers = modifiersFromQt(qtModifiers) & allowedModifiers;
    // Keys without a stored code cannot be grabbed again after a restart.
    auto code = KeyCodeTable::codeForXKeycode(nativeScanCode);
    // The keypad flag separates keys that share one Qt key, such as a digit in the main row and
    // the same digit on the keypad.
    if (!code)
        code = KeyCodeTable::codeForQtKey(qtKey, qtModifiers & Qt::KeypadModifier);
    if (!code)
        return std::nullopt;
    // The name of the physical key wins over the typed character, and keyName serves only when
    // both are missing.
    QString label = specialKeyNames().value(*code, characterLabel(qtKey));
    if (label.isEmpty())
        label = keyName.trimmed();
    const KeyCombo combo{*code, modifiers, label};
    if (!combo.qualifiesAsShortcut())
        return std::nullopt;
    return combo;
}

} // namespace ShortcutKeys
