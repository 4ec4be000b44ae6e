#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// One reading of the power sources. Each source is described by the keys "Type" (the battery of
// the computer is "InternalBattery"), "Current Capacity" and "Max Capacity".
struct PowerSourceSnapshot {
    std::optional<QString> providingType; // "Battery Power" while running on battery
    QList<QVariantMap> sources;
};

// Where the power-source readings come from.
class PowerSourcePlatform {
public:
    virtual ~PowerSourcePlatform() = default;
    // None when the power sources cannot be read (yet).
    virtual std::optional<PowerSourceSnapshot> snapshot() = 0;
    // Calls `changed` on the main thread after any power source changed. False when the
    // platform cannot tell.
    virtual bool watch(std::function<void()> changed) = 0;
};
