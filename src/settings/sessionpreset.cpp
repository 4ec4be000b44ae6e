/*
 * Finds the titles and length of a preset in one table whose rows stand in the order of the Value
 * enum. The titles are kept as source strings and translated on each call, so they follow the
 * translator installed at that moment.
 */
#include "sessionpreset.h"

#include <QCoreApplication>

#include <algorithm>

namespace SessionPreset {

namespace {
struct Row {
    const char* title;
    const char* shortTitle;
    double seconds; // 0: not a fixed length
};

// The short titles label the buttons of a narrow picker.
constexpr Row rows[] = {
    {QT_TRANSLATE_NOOP("SessionPreset", "15 min"), QT_TRANSLATE_NOOP("SessionPreset", "15m"), 900},
    {QT_TRANSLATE_NOOP("SessionPreset", "30 min"), QT_TRANSLATE_NOOP("SessionPreset", "30m"), 1800},
    {QT_TRANSLATE_NOOP("SessionPreset", "1 hour"), QT_TRANSLATE_NOOP("SessionPreset", "1h"), 3600},
    {QT_TRANSLATE_NOOP("SessionPreset", "2 hours"), QT_TRANSLATE_NOOP("SessionPreset", "2h"), 7200},
    {QT_TRANSLATE_NOOP("SessionPreset", "4 hours"), QT_TRANSLATE_NOOP("SessionPreset", "4h"),
     14400},
    {QT_TRANSLATE_NOOP("SessionPreset", "8 hours"), QT_TRANSLATE_NOOP("SessionPreset", "8h"),
     28800},
    {QT_TRANSLATE_NOOP("SessionPreset", "Indefinitely"), "∞", 0},
    {QT_TRANSLATE_NOOP("SessionPreset", "Custom"), QT_TRANSLATE_NOOP("SessionPreset", "Custom"), 0},
};

// The preset's number is the row index. A number past the eight rows, such as 8, takes the row of
// `indefinite` instead of reading beyond the array; a negative one becomes huge as size_t and ends
// there too.
const Row& rowOf(Value preset) {
    const auto index = static_cast<size_t>(preset);
    return rows[index < std::size(rows) ? index : static_cast<size_t>(indefinite)];
}
} // namespace

QString title(Value preset) {
    return QCoreApplication::translate("SessionPreset", rowOf(preset).title);
}
QString shortTitle(Value preset) {
    return QCoreApplication::translate("SessionPreset", rowOf(preset).shortTitle);
}

std::optional<double> duration(Value preset, qint64 customMinutes) {
    switch (preset) {
    case indefinite:
        return std::nullopt;
    case custom:
        // The floor of one minute comes before the conversion: 0 gives 60.0 seconds, 90 gives
        // 5400.0.
        return static_cast<double>(std::max<qint64>(customMinutes, 1)) * 60.0;
    default:
        return rowOf(preset).seconds;
    }
}

} // namespace SessionPreset
