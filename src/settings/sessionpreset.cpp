#include "sessionpreset.h"

#include <algorithm>

namespace SessionPreset {

namespace {
struct Row {
    const char* title;
    const char* shortTitle;
    double seconds; // 0: not a fixed length
};

constexpr Row rows[] = {
    {"15 min", "15m", 900},   {"30 min", "30m", 1800},  {"1 hour", "1h", 3600},
    {"2 hours", "2h", 7200},  {"4 hours", "4h", 14400}, {"8 hours", "8h", 28800},
    {"Indefinitely", "∞", 0}, {"Custom", "Custom", 0},
};

const Row& rowOf(Value preset) {
    const auto index = static_cast<size_t>(preset);
    return rows[index < std::size(rows) ? index : static_cast<size_t>(indefinite)];
}
} // namespace

QString title(Value preset) {
    return QString::fromUtf8(rowOf(preset).title);
}
QString shortTitle(Value preset) {
    return QString::fromUtf8(rowOf(preset).shortTitle);
}

std::optional<double> duration(Value preset, qint64 customMinutes) {
    switch (preset) {
    case indefinite:
        return std::nullopt;
    case custom:
        return static_cast<double>(std::max<qint64>(customMinutes, 1)) * 60.0;
    default:
        return rowOf(preset).seconds;
    }
}

} // namespace SessionPreset
