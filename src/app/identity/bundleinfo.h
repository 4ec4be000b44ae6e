#pragma once

#include <QJsonValue>
#include <QString>

// What the program knows about itself from its build: a flat set of named values.
class BundleInfo {
public:
    virtual ~BundleInfo() = default;
    // The value stored under `key`; undefined when there is none.
    virtual QJsonValue value(const QString& key) const = 0;
};
