#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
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

    // One JSON object with "keyCode", "modifiers" and "keyLabel".
    QByteArray toJson() const;
    // None unless all three members are present with the right JSON kinds and ranges.
    static std::optional<KeyCombo> fromJson(const QByteArray& json);

    int keyCodeInt() const { return keyCode; }
    bool operator==(const KeyCombo&) const = default;
};
