#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

// A key plus modifiers. Key codes are the stable virtual key codes of physical keys that the
// stored form has always used; modifiers use the same bit values as the stored form.
struct KeyCombo {
    Q_GADGET
    Q_PROPERTY(int keyCode READ keyCodeInt)
    Q_PROPERTY(qulonglong modifiers MEMBER modifiers)
    Q_PROPERTY(QString keyLabel MEMBER keyLabel)

public:
    enum Modifier : quint64 {
        shift = 0x20000,
        control = 0x40000,
        option = 0x80000,
        command = 0x100000,
    };

    quint16 keyCode = 0;
    quint64 modifiers = 0;
    QString keyLabel;

    // Ctrl+Alt+Super+C.
    static KeyCombo defaultHotKey();

    // Key codes of F1 to F20, in that order: these qualify without a modifier.
    static constexpr std::array<quint16, 20> functionKeyCodes{
        122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};
    static const QSet<quint16>& functionKeys();
    // Key codes of keys that are modifiers themselves.
    static const QSet<quint16>& modifierOnlyKeys();

    // Whether it may serve as the global shortcut, as the recorder decides: Ctrl, Alt or Super
    // held unless the key is a function key, not a modifier key alone, and a label to show it
    // by.
    bool qualifiesAsShortcut() const;

    // One JSON object with "keyCode", "modifiers" and "keyLabel".
    QByteArray toJson() const;
    // None unless all three members are present with the right JSON kinds and ranges.
    static std::optional<KeyCombo> fromJson(const QByteArray& json);

    int keyCodeInt() const { return keyCode; }
    bool operator==(const KeyCombo&) const = default;
};
