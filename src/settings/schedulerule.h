#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <optional>

// One weekly window. Weekdays are calendar numbers 1 (Sunday) to 7 (Saturday); minutes count
// from local midnight; an end below the start makes an overnight window.
struct ScheduleRule {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    Q_PROPERTY(QList<qint64> weekdays MEMBER weekdays)
    Q_PROPERTY(qint64 startMinutes MEMBER startMinutes)
    Q_PROPERTY(qint64 endMinutes MEMBER endMinutes)

public:
    QUuid id;
    bool isEnabled = true;
    QList<qint64> weekdays; // a set: setWeekdays() keeps it sorted and without duplicates
    qint64 startMinutes = 540;
    qint64 endMinutes = 1020;

    // A new rule: fresh id, enabled, Monday to Friday, 09:00 to 17:00.
    static ScheduleRule make();

    void setWeekdays(QList<qint64> days);
    bool hasWeekday(qint64 day) const;

    // A moment as the local wall clock shows it: weekday 1 (Sunday) to 7 (Saturday) and the
    // minute of the day, seconds dropped.
    struct WallTime {
        int weekday = 0;
        int minuteOfDay = 0;
    };
    // None when the moment cannot be read in the local time zone.
    static std::optional<WallTime> wallTime(const QDateTime& moment);

    // Whether the window holds the moment. The start minute is inside, the end minute outside;
    // the hours after midnight of an overnight window belong to the day it opened. Disabled
    // rules, rules without weekdays and rules whose start equals their end hold nothing.
    bool contains(const QDateTime& moment) const;
    bool contains(WallTime at) const;

    // The JSON array of rules, in list order.
    static QByteArray encodeList(const QList<ScheduleRule>& rules);
    // None when the data is not an array of complete, well-typed rule objects. What a rule
    // says beyond the week is repaired as the Schedule tab shows it: a time outside the day
    // becomes the time of day it wraps to, a weekday number outside 1 to 7 is dropped, and a
    // rule whose id an earlier rule has gets a new one. Each repair is a sentence in `repairs`.
    static std::optional<QList<ScheduleRule>> decodeList(const QByteArray& json,
                                                         QStringList* repairs = nullptr);

    // The weekdays by element: Qt 6.4 compares two empty lists with memcmp over a null pointer
    // when only one of them has storage, which is undefined behaviour.
    bool operator==(const ScheduleRule& other) const {
        return id == other.id && isEnabled == other.isEnabled &&
               std::equal(weekdays.cbegin(), weekdays.cend(), other.weekdays.cbegin(),
                          other.weekdays.cend()) &&
               startMinutes == other.startMinutes && endMinutes == other.endMinutes;
    }
};
