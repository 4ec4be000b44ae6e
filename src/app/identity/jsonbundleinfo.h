#pragma once

#include "bundleinfo.h"

#include <QByteArrayView>
#include <QJsonObject>

// Bundle information held as one JSON object.
class JsonBundleInfo final : public BundleInfo {
public:
    explicit JsonBundleInfo(QJsonObject values);
    // Anything but a JSON object gives an empty bundle.
    static JsonBundleInfo fromJson(QByteArrayView json);

    QJsonValue value(const QString& key) const override;

private:
    QJsonObject m_values;
};
