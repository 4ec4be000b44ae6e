/*
 * Carries launch tokens between D-Bus platform data, the environment and the struct, and reads the
 * X time out of a startup id. An absent token is an empty string throughout.
 */
#include "activationtoken.h"

namespace {
const QString startupIdKey = QStringLiteral("desktop-startup-id");
const QString xdgTokenKey = QStringLiteral("activation-token");

QString text(const QVariantMap& data, const QString& key) {
    const QVariant value = data.value(key);
    // Only a real string counts; toString() alone would turn a number into text.
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}
} // namespace

quint32 ActivationToken::startupTime() const {
    const qsizetype at = startupId.lastIndexOf(QLatin1String("_TIME"));
    if (at < 0)
        return 0;
    bool ok = false;
    // Skips the 5 characters of "_TIME": "app-1_TIME12345" gives 12345. Trailing text or a value
    // beyond 32 bits gives 0.
    const quint32 time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

ActivationToken ActivationToken::fromPlatformData(const QVariantMap& data) {
    return {text(data, startupIdKey), text(data, xdgTokenKey)};
}

QVariantMap ActivationToken::platformData() const {
    QVariantMap data;
    if (!startupId.isEmpty())
        data.insert(startupIdKey, startupId);
    if (!xdgToken.isEmpty())
        data.insert(xdgTokenKey, xdgToken);
    return data;
}

ActivationToken ActivationToken::fromEnvironment() {
    return {qEnvironmentVariable("DESKTOP_STARTUP_ID"),
            qEnvironmentVariable("XDG_ACTIVATION_TOKEN")};
}
