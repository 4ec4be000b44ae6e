#pragma once

#include "keycombo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>

// Which key combinations may serve as the global shortcut, and how they read.
namespace ShortcutKeys {

// Labels of the keys whose label is not their character.
const QHash<quint16, QString>& specialKeyNames();

// "Ctrl+Alt+Shift+Super+C": modifiers in that order, then the key's label.
QString displayString(const KeyCombo& combo);

// The modifiers as the hot-key flags: command 0x0100, shift 0x0200, option 0x0800,
// control 0x1000.
quint32 carbonModifiers(const KeyCombo& combo);
quint64 modifiersFromCarbon(quint32 carbon);

// The stored modifier bits of Qt's modifiers (Meta is the Super key).
quint64 modifiersFromQt(Qt::KeyboardModifiers modifiers);

// The combination of one key press as Qt reports it, or none when it does not qualify:
// it needs Ctrl, Alt or Super unless it is a function key, may not be a modifier alone, and
// needs a label. The stored code is the physical key pressed, read from the event's X keycode
// (`nativeScanCode`) where there is one, so that the same key fires on every layout; the label
// is what the key typed on the layout in use, or, for a key that types no character, `keyName`.
// Only without a keycode does the code follow Qt's key.
std::optional<KeyCombo> comboForKeyPress(int qtKey, Qt::KeyboardModifiers modifiers,
                                         quint32 nativeScanCode = 0,
                                         const QString& keyName = QString());

} // namespace ShortcutKeys
