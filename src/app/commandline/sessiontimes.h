#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The lengths and moments a session can be given on the command line.
namespace SessionTimes {
// The longest session the settings can hold: a day.
inline constexpr qint64 longestSeconds = 24 * 60 * 60;

// "90m", "1h30m", "2h", "45s": whole numbers of hours, minutes and seconds, each at most once
// and in that order. None for anything else, for nothing at all and for more than a day.
std::optional<qint64> parseDuration(const QString& text);

// "17:30" (today, or tomorrow once that time has passed) or an ISO 8601 date and time (local
// unless it carries an offset). None for anything else, and for a moment not in the next day.
std::optional<QDateTime> parseEnd(const QString& text, const QDateTime& now);

} // namespace SessionTimes
