/*
 * Turns feed text into an UpdateFeed, all or nothing: one malformed member, or a missing required
 * one, gives no feed. The two helpers check what a JSON type cannot express, the form of the
 * digest and of the address. All values are tested together, so the caller does not learn which
 * one failed.
 */
#include "feeddocument.h"

#include "jsonnumber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>

namespace {
std::optional<QByteArray> sha256FromHex(const QJsonValue& value) {
    const QByteArray hex = value.toString().toLatin1();
    if (hex.size() != 64)
        return std::nullopt;
    // Checked here because fromHex skips characters that are no hex digits, and one stray
    // character would give a different digest. A value that is no string reads as empty text and
    // has already failed the length.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return QByteArray::fromHex(hex);
}

std::optional<QUrl> webAddress(const QJsonValue& value) {
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return std::nullopt;
    return url;
}
} // namespace

std::optional<UpdateFeed> FeedDocument::parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue notes = object.value(QLatin1String("notes"));
    const auto build =
        JsonNumber::toInteger(object.value(QLatin1String("build")), 1, JsonNumber::maxExact);
    const auto size =
        JsonNumber::toInteger(object.value(QLatin1String("size")), 1, JsonNumber::maxExact);
    const auto url = webAddress(object.value(QLatin1String("url")));
    const auto sha256 = sha256FromHex(object.value(QLatin1String("sha256")));
    // Notes left out become empty text, but a null is refused: it is neither a string nor
    // undefined.
    if (!version.isString() || version.toString().trimmed().isEmpty() || !build || !size || !url ||
        !sha256 || !(notes.isString() || notes.isUndefined()))
        return std::nullopt;
    return UpdateFeed{version.toString(), *build, notes.toString(), *url, *size, *sha256};
}
