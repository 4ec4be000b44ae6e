/*
 * Works out what a time field shows and what each edit makes of it, without keeping any state. The
 * locale's short time format decides the order, separators and clock of the parts. The edits first
 * bring the time into 0 to 1439, change one part and return the new time in minutes; the typed
 * ones return -1 for input they refuse, so the caller can keep the old time.
 */
#include "timefieldrules.h"

#include <QLocale>
#include <QTime>
#include <QVariantMap>

namespace {
constexpr int day = 24 * 60;

QLocale localeNamed(const QString& name) {
    return name.isEmpty() ? QLocale() : QLocale(name);
}

int wrapped(int value, int modulus) {
    // The remainder of a negative number is negative in C++, hence the second step: -10 in a day
    // of 1440 becomes 1430.
    return ((value % modulus) + modulus) % modulus;
}

QVariantMap part(int kind, const QString& text) {
    return QVariantMap{{QStringLiteral("part"), kind}, {QStringLiteral("text"), text}};
}
} // namespace

bool TimeFieldRules::usesTwelveHours(const QString& localeName) {
    const QString format = localeNamed(localeName).timeFormat(QLocale::ShortFormat);
    // An AM/PM marker in the format is what tells a twelve-hour clock.
    return format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString TimeFieldRules::text(int minutes, const QString& localeName) {
    const QTime time(wrapped(minutes, day) / 60, minutes % 60);
    return localeNamed(localeName).toString(time, QLocale::ShortFormat);
}

QVariantList TimeFieldRules::parts(int minutes, const QString& localeName) {
    const QLocale locale = localeNamed(localeName);
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const int m = wrapped(minutes, day);
    const bool twelve = usesTwelveHours(localeName);
    // The format's letters, read in order: h/H the hour, m the minute, a/A/ap the day period;
    // whatever lies between two of them is a separator (quoted text unquoted, seconds ignored).
    QVariantList result;
    QString between;
    const auto flush = [&] {
        // Text before the first part is dropped; text after the last one is never flushed, so it
        // is dropped too.
        if (!result.isEmpty() && !between.isEmpty())
            result.append(part(-1, between));
        between.clear();
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            flush();
            // Maps 0 to 12 and 13 to 1: (0 + 11) % 12 + 1 = 12 and (13 + 11) % 12 + 1 = 1.
            const int hour = twelve ? (m / 60 + 11) % 12 + 1 : m / 60;
            // A doubled letter in the format asks for two digits, so 9 is shown as "09" for `HH`
            // and "9" for `H`.
            result.append(
                part(TimeFieldRules::hour,
                     QStringLiteral("%1").arg(hour, run > 1 ? 2 : 1, 10, QLatin1Char('0'))));
        } else if (c == QLatin1Char('m')) {
            flush();
            result.append(part(TimeFieldRules::minute,
                               QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0'))));
        } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            flush();
            // The marker may be `a` or `ap`; the `p` is skipped here so that it does not end up in
            // a separator.
            const qsizetype skip =
                i + run < format.size() && format[i + run].toLower() == QLatin1Char('p') ? 1 : 0;
            result.append(part(dayPeriod, m < 12 * 60 ? locale.amText() : locale.pmText()));
            run += skip;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            between += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            // Moves past the closing quote, or to the end of the format when the quote is never
            // closed.
            run = (end < 0 ? format.size() : end + 1) - i;
        } else if (c == QLatin1Char('s') || c == QLatin1Char('z') || c == QLatin1Char('t')) {
            // Not shown: the field works to the minute.
        } else {
            between += QString(run, c);
        }
        i += run;
    }
    return result;
}

int TimeFieldRules::stepped(int minutes, Part part, int delta) {
    const int m = wrapped(minutes, day);
    switch (part) {
    case hour:
        // 23:30 is 1410; one hour up is 1470, which wraps to 30, or 0:30.
        return wrapped(m + 60 * delta, day);
    case minute:
        // The hour is left alone: one minute up from 9:59 gives 9:00.
        return m / 60 * 60 + wrapped(m % 60 + delta, 60);
    case dayPeriod:
        return wrapped(m + 12 * 60 * delta, day);
    }
    return m;
}

int TimeFieldRules::typed(int minutes, Part part, const QString& digits, bool twelveHours) {
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || digits.size() > 2)
        return -1;
    const int m = wrapped(minutes, day);
    switch (part) {
    case hour:
        if (twelveHours) {
            if (value < 1 || value > 12)
                return -1;
            const bool afternoon = m >= 12 * 60;
            // 12 counts as 0 within its half of the day. Typing 7 at 21:15 gives (7 + 12) * 60 +
            // 15 = 1155, or 19:15.
            return ((value % 12) + (afternoon ? 12 : 0)) * 60 + m % 60;
        }
        return value < 24 ? value * 60 + m % 60 : -1;
    case minute:
        return value < 60 ? m / 60 * 60 + value : -1;
    case dayPeriod:
        break;
    }
    return -1;
}

int TimeFieldRules::typedDayPeriod(int minutes, const QString& letter, const QString& localeName) {
    const QLocale locale = localeNamed(localeName);
    const int m = wrapped(minutes, day);
    if (letter.isEmpty())
        return -1;
    // AM is tried first, so it wins in a locale where both texts begin with the same letter.
    if (locale.amText().startsWith(letter, Qt::CaseInsensitive))
        return m % (12 * 60);
    // Keeps the time within its half-day and moves it to the afternoon: 9:00 is 540 and becomes
    // 1260.
    if (locale.pmText().startsWith(letter, Qt::CaseInsensitive))
        return m % (12 * 60) + 12 * 60;
    return -1;
}
