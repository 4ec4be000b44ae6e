#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace SessionPreset {
Q_NAMESPACE

enum Value { minutes15, minutes30, hour1, hours2, hours4, hours8, indefinite, custom };
Q_ENUM_NS(Value)

QString title(Value preset);
QString shortTitle(Value preset);

// Length in seconds; none for `indefinite`. `custom` uses max(customMinutes, 1) minutes.
std::optional<double> duration(Value preset, qint64 customMinutes);

} // namespace SessionPreset
