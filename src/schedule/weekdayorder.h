#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// The days of a week as a locale lays them out, each named by its calendar weekday number:
// 1 (Sunday) to 7 (Saturday), whatever day the locale's week starts on.
namespace WeekdayOrder {

struct Day {
    int weekday = 0;
    // The very short stand-alone name ("M" for Monday in English).
    QString symbol;
    // The full name, for accessibility ("Monday").
    QString name;
};

// The seven days from the locale's first day of the week.
QList<Day> days(const QLocale& locale);

// The calendar weekday number of a Qt day (Monday 1 to Sunday 7), and back.
int weekdayOf(Qt::DayOfWeek day);
Qt::DayOfWeek dayOfWeek(int weekday);

} // namespace WeekdayOrder
