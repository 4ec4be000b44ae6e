/*
 * Looks values up in one parsed JSON object.
 */
#include "jsonbundleinfo.h"

#include <QJsonDocument>

JsonBundleInfo::JsonBundleInfo(QJsonObject values)
    : m_values(std::move(values)) {}

JsonBundleInfo JsonBundleInfo::fromJson(QByteArrayView json) {
    // A failed parse gives a null document, whose object() is empty.
    return JsonBundleInfo(QJsonDocument::fromJson(json.toByteArray()).object());
}

QJsonValue JsonBundleInfo::value(const QString& key) const {
    return m_values.value(key);
}
