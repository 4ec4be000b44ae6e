/*
 * Reads a session's length or end from text. Both parsers ignore surrounding white space and
 * accept only results from one second to `longestSeconds`.
 */
#include "sessiontimes.h"

#include <QRegularExpression>
#include <QTime>

namespace SessionTimes {

std::optional<qint64> parseDuration(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,5})h)?(?:(\\d{1,7})m)?(?:(\\d{1,9})s)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    // Every part of the pattern is optional, so it would match an empty text too.
    if (text.trimmed().isEmpty() || !match.hasMatch())
        return std::nullopt;
    // A missing part counts as 0: "1h30m" gives 3600 + 1800 + 0 = 5400. The limits on digits keep
    // the sum far from overflowing.
    const qint64 seconds = match.captured(1).toLongLong() * 3600 +
                           match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
    if (seconds < 1 || seconds > longestSeconds)
        return std::nullopt;
    return seconds;
}

std::optional<QDateTime> parseEnd(const QString& text, const QDateTime& now) {
    const QString trimmed = text.trimmed();
    QDateTime end;
    static const QRegularExpression timeOfDay(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    if (const auto match = timeOfDay.match(trimmed); match.hasMatch()) {
        const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
        if (!time.isValid())
            return std::nullopt;
        const QDateTime local = now.toLocalTime();
        end = QDateTime(local.date(), time, Qt::LocalTime);
        // At exactly 17:30:00, "17:30" already means tomorrow.
        if (end <= local)
            end = QDateTime(local.date().addDays(1), time, Qt::LocalTime);
    } else {
        end = QDateTime::fromString(trimmed, Qt::ISODate);
    }
    if (!end.isValid())
        return std::nullopt;
    // Whole seconds only: an end less than one second ahead counts as 0 and is refused.
    const qint64 seconds = now.secsTo(end);
    if (seconds < 1 || seconds > longestSeconds)
        return std::nullopt;
    return end;
}

} // namespace SessionTimes
