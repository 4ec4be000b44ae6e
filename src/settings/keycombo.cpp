/*
 * Decides which key combinations may serve as a shortcut and turns them into compact JSON and
 * back. Decoding checks only kinds and ranges, so a combination that fromJson() returns can still
 * fail qualifiesAsShortcut().
 */
#include "keycombo.h"

#include "jsonnumber.h"

#include <QJsonDocument>
#include <QJsonObject>

KeyCombo KeyCombo::defaultHotKey() {
    return KeyCombo{8, control | option | command, QStringLiteral("C")};
}

const QSet<quint16>& KeyCombo::functionKeys() {
    static const QSet<quint16> keys(functionKeyCodes.begin(), functionKeyCodes.end());
    return keys;
}

const QSet<quint16>& KeyCombo::modifierOnlyKeys() {
    static const QSet<quint16> keys{55, 54, 56, 60, 58, 61, 59, 62, 57, 63};
    return keys;
}

bool KeyCombo::qualifiesAsShortcut() const {
    constexpr quint64 required = control | option | command;
    // Has to come before the modifier test, which key code 55 with control held would pass.
    if (modifierOnlyKeys().contains(keyCode))
        return false;
    // Shift is not among the required bits: shift plus a letter fails, while key code 122 passes
    // with no modifier at all.
    if (!(modifiers & required) && !functionKeys().contains(keyCode))
        return false;
    return !keyLabel.trimmed().isEmpty();
}

QByteArray KeyCombo::toJson() const {
    const QJsonObject object{
        {QStringLiteral("keyCode"), static_cast<qint64>(keyCode)},
        {QStringLiteral("modifiers"), static_cast<qint64>(modifiers)},
        {QStringLiteral("keyLabel"), keyLabel},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<KeyCombo> KeyCombo::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    // The upper bound is the largest quint16, so 65536 is refused instead of wrapping to 0 in the
    // cast below.
    const auto keyCode = JsonNumber::toInteger(object.value(QLatin1String("keyCode")), 0, 0xFFFF);
    const auto modifiers =
        JsonNumber::toInteger(object.value(QLatin1String("modifiers")), 0, JsonNumber::maxExact);
    const QJsonValue label = object.value(QLatin1String("keyLabel"));
    if (!keyCode || !modifiers || !label.isString())
        return std::nullopt;
    return KeyCombo{static_cast<quint16>(*keyCode), static_cast<quint64>(*modifiers),
                    label.toString()};
}
