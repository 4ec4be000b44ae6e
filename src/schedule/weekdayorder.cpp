/*
 * Converts between Qt's day numbers and the calendar's, and lists a locale's week in its own
 * order.
 */
#include "weekdayorder.h"

namespace WeekdayOrder {

int weekdayOf(Qt::DayOfWeek day) {
    return day == Qt::Sunday ? 1 : int(day) + 1;
}

Qt::DayOfWeek dayOfWeek(int weekday) {
    return weekday == 1 ? Qt::Sunday : Qt::DayOfWeek(weekday - 1);
}

QList<Day> days(const QLocale& locale) {
    const int first = weekdayOf(locale.firstDayOfWeek());
    QList<Day> result;
    for (int i = 0; i < 7; ++i) {
        // Wraps within 1 to 7: with Monday first (2), i = 5 gives 7, Saturday, and i = 6 gives 1,
        // Sunday.
        const int weekday = (first + i - 1) % 7 + 1;
        const Qt::DayOfWeek day = dayOfWeek(weekday);
        result.append({weekday, locale.standaloneDayName(day, QLocale::NarrowFormat),
                       locale.dayName(day, QLocale::LongFormat)});
    }
    return result;
}

} // namespace WeekdayOrder
