#include "keycombo.h"

#include "jsonnumber.h"

#include <QJsonDocument>
#include <QJsonObject>

KeyCombo KeyCombo::defaultHotKey() {
    return KeyCombo{8, control | option | command, QStringLiteral("C")};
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

    const auto keyCode = JsonNumber::toInteger(object.value(QLatin1String("keyCode")), 0, 0xFFFF);
    const auto modifiers =
        JsonNumber::toInteger(object.value(QLatin1String("modifiers")), 0, JsonNumber::maxExact);
    const QJsonValue label = object.value(QLatin1String("keyLabel"));
    if (!keyCode || !modifiers || !label.isString())
        return std::nullopt;
    return KeyCombo{static_cast<quint16>(*keyCode), static_cast<quint64>(*modifiers),
                    label.toString()};
}
