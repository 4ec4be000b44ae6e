#pragma once

#include <QJsonValue>
#include <cmath>
#include <optional>

namespace JsonNumber {

// Largest integer a JSON number (a double) holds exactly.
inline constexpr qint64 maxExact = (qint64(1) << 53);

// A JSON number that is a whole number within [min, max]; none for anything else.
inline std::optional<qint64> toInteger(const QJsonValue& value, qint64 min, qint64 max) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) ||
        d > static_cast<double>(max))
        return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace JsonNumber
