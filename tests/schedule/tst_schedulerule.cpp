/*
 * Checks which moments a ScheduleRule holds, mainly through a table of rules, zones and instants
 * that contains() runs row by row. A ScopedTimeZone puts the zone in force before a rule or
 * wallTime() reads a valid moment, since both go by the local clock. Minutes count from midnight,
 * so 540 is 09:00 and 1020 is 17:00. The start belongs to the window and the end does not; an end
 * before the start carries the window into the next day.
 */
#include "rule.h"
#include "schedulerule.h"
#include "scopedtimezone.h"

#include <QTest>
#include <limits>

namespace {

// Sunday is 1 and Saturday 7, unlike QDate::dayOfWeek(), where Monday is 1.
constexpr qint64 sun = 1, mon = 2, fri = 6, sat = 7;
// The extremes of the type: adding to or subtracting from them would overflow, so the rows that
// use them expect plain comparisons.
constexpr qint64 big = std::numeric_limits<qint64>::max();
constexpr qint64 small = std::numeric_limits<qint64>::min();
} // namespace

// Which moments a window holds, read on the local wall clock of the zone in force.
class TestScheduleRule : public QObject {
    Q_OBJECT

private slots:
    void contains_data();
    void contains();
    void wallTimeFollowsTheZone();
    void invalidMomentIsOutside();
    void weekdaysInAnyOrder();
};

void TestScheduleRule::contains_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<ScheduleRule>("rule");
    QTest::addColumn<QString>("moment"); // ISO 8601; without an offset it is local time
    QTest::addColumn<bool>("inside");

    const QByteArray berlin = "Europe/Berlin";
    const auto nineToFive = rule(workdays, 540, 1020);
    // 2026-03-02 is a Monday, 2026-03-06 a Friday, 2026-03-07 a Saturday.
    QTest::newRow("9-17 Monday 08:59:59") << berlin << nineToFive << "2026-03-02T08:59:59" << false;
    QTest::newRow("9-17 Monday 09:00:00") << berlin << nineToFive << "2026-03-02T09:00:00" << true;
    QTest::newRow("9-17 Monday 16:59:59") << berlin << nineToFive << "2026-03-02T16:59:59" << true;
    // Seconds are dropped: 16:59:59 is still minute 1019 and inside, while 17:00:00 is minute
    // 1020, the excluded end.
    QTest::newRow("9-17 Monday 17:00:00") << berlin << nineToFive << "2026-03-02T17:00:00" << false;
    QTest::newRow("9-17 Saturday noon") << berlin << nineToFive << "2026-03-07T12:00:00" << false;

    // From 22:00 to 06:00. The weekday names the evening on which the window opens; the early
    // hours count as part of the day before.
    const auto fridayNight = rule({fri}, 1320, 360);
    QTest::newRow("Fri night: Fri 21:59")
        << berlin << fridayNight << "2026-03-06T21:59:59" << false;
    QTest::newRow("Fri night: Fri 22:00") << berlin << fridayNight << "2026-03-06T22:00:00" << true;
    QTest::newRow("Fri night: Sat 05:59") << berlin << fridayNight << "2026-03-07T05:59:59" << true;
    QTest::newRow("Fri night: Sat 06:00")
        << berlin << fridayNight << "2026-03-07T06:00:00" << false;
    // Minute 300 is before the end at 360, but these hours belong to Thursday's night, which is
    // not listed.
    QTest::newRow("Fri night: Fri 05:00")
        << berlin << fridayNight << "2026-03-06T05:00:00" << false;

    // The end of the week: Saturday's night runs into Sunday.
    const auto saturdayNight = rule({sat}, 1320, 360);
    QTest::newRow("Sat night: Sat 23:59")
        << berlin << saturdayNight << "2026-03-07T23:59:00" << true;
    // The day before Sunday (1) has to wrap round to Saturday (7), not fall to 0.
    QTest::newRow("Sat night: Sun 01:00")
        << berlin << saturdayNight << "2026-03-08T01:00:00" << true;
    QTest::newRow("Sat night: Sun 06:00")
        << berlin << saturdayNight << "2026-03-08T06:00:00" << false;
    QTest::newRow("Sat night: Sun 23:00")
        << berlin << saturdayNight << "2026-03-08T23:00:00" << false;
    QTest::newRow("Sat night: Sat 01:00")
        << berlin << saturdayNight << "2026-03-07T01:00:00" << false;
    QTest::newRow("Sun night: Mon 01:00")
        << berlin << rule({sun}, 1320, 360) << "2026-03-02T01:00:00" << true;

    // Rules that hold nothing.
    QTest::newRow("no weekday") << berlin << rule({}, 540, 1020) << "2026-03-02T10:00:00" << false;
    // Equal times make an empty window, not one of 24 hours.
    QTest::newRow("start equals end")
        << berlin << rule(workdays, 540, 540) << "2026-03-02T09:00:00" << false;
    QTest::newRow("disabled") << berlin << rule(workdays, 540, 1020, false) << "2026-03-02T10:00:00"
                              << false;

    // Out-of-range values: a weekday or minute the wall clock never shows matches nothing, and
    // a minute beyond the day only takes part in the comparison.
    QTest::newRow("weekdays 0, 8, -1")
        << berlin << rule({0, 8, -1, big}, 0, 1439) << "2026-03-08T10:00:00" << false;
    // A plain 1 - 1 for the day before Sunday would give 0 and match this rule by mistake.
    QTest::newRow("weekday 0 overnight, Sunday early")
        << berlin << rule({0}, 1320, 360) << "2026-03-08T01:00:00" << false;
    // Nor does 8 stand for the Sunday after Saturday.
    QTest::newRow("weekday 8 overnight, Sunday early")
        << berlin << rule({8}, 1320, 360) << "2026-03-08T01:00:00" << false;
    // 1440 is greater than 1380, so this is a window within one day, and minute 1439 is its last.
    QTest::newRow("end 1440 runs to midnight")
        << berlin << rule({mon}, 1380, 1440) << "2026-03-02T23:59:59" << true;
    QTest::newRow("end 1440 stops at midnight")
        << berlin << rule({mon}, 1380, 1440) << "2026-03-03T00:00:00" << false;
    // -5 is below 60, so this is no overnight window; minute 0 lies between the two.
    QTest::newRow("start -5 from midnight")
        << berlin << rule({mon}, -5, 60) << "2026-03-02T00:00:00" << true;
    // 2000 is greater than 60, which makes the window an overnight one, but no minute of Monday
    // reaches 2000. Its early part, on Tuesday before 01:00, remains, as the next row shows.
    QTest::newRow("start 2000 never opens")
        << berlin << rule({mon}, 2000, 60) << "2026-03-02T23:59:00" << false;
    QTest::newRow("start 2000, early hours after")
        << berlin << rule({mon}, 2000, 60) << "2026-03-03T00:30:00" << true;
    // The start is above the end, so both overnight halves are tried: minute 720 is neither at or
    // after the largest value nor before the smallest.
    QTest::newRow("extremes, overnight")
        << berlin << rule({mon}, big, small) << "2026-03-02T12:00:00" << false;
    QTest::newRow("extremes, whole day")
        << berlin << rule({mon}, small, big) << "2026-03-02T12:00:00" << true;

    // Daylight saving. Berlin skips 02:00-03:00 on 2026-03-29 and repeats it on 2026-10-25.
    const auto skippedHour = rule({sun}, 120, 180);
    QTest::newRow("spring: before the skipped hour")
        << berlin << skippedHour << "2026-03-29T01:59:59+01:00" << false;
    // The local clock goes from minute 119 straight to 180, the excluded end, so this window holds
    // no moment at all on that day.
    QTest::newRow("spring: right after it")
        << berlin << skippedHour << "2026-03-29T03:00:00+02:00" << false;
    // 03:10 is minute 190, between 90 and 210, although only 40 real minutes have passed since
    // 01:30.
    QTest::newRow("spring: across the jump")
        << berlin << rule({sun}, 90, 210) << "2026-03-29T03:10:00+02:00" << true;
    // From 02:15 to 02:45, wholly inside the hour that occurs twice.
    const auto repeated = rule({sun}, 135, 165);
    QTest::newRow("autumn: first 02:30")
        << berlin << repeated << "2026-10-25T02:30:00+02:00" << true;
    // Only the offset tells the two passes apart. Both read minute 150, so the window opens twice
    // that night.
    QTest::newRow("autumn: second 02:30")
        << berlin << repeated << "2026-10-25T02:30:00+01:00" << true;
    QTest::newRow("autumn: first 02:50")
        << berlin << repeated << "2026-10-25T02:50:00+02:00" << false;
    // 02:30 does not exist on this day; the moment reads 03:30, minute 210, past the end at 180.
    QTest::newRow("New York spring: skipped 02:30")
        << QByteArray("America/New_York") << rule({sun}, 120, 180) << "2026-03-08T03:30:00-04:00"
        << false;
    QTest::newRow("New York autumn: repeated 01:30")
        << QByteArray("America/New_York") << rule({sun}, 60, 120) << "2026-11-01T01:30:00-05:00"
        << true;

    // Half-hour zone: 03:30 UTC is 09:00 in Kolkata.
    QTest::newRow("Kolkata 09:00")
        << QByteArray("Asia/Kolkata") << nineToFive << "2026-03-02T03:30:00Z" << true;
    // The same instant as in the row above, but minute 210 on this clock, long before 540.
    QTest::newRow("UTC 03:30") << QByteArray("UTC") << nineToFive << "2026-03-02T03:30:00Z"
                               << false;
}

void TestScheduleRule::contains() {
    QFETCH(QByteArray, zone);
    QFETCH(ScheduleRule, rule);
    QFETCH(QString, moment);
    QFETCH(bool, inside);
    // Has to come before the text is parsed, because a moment without an offset is taken in the
    // zone in force.
    ScopedTimeZone tz(zone);
    const QDateTime at = QDateTime::fromString(moment, Qt::ISODate);
    // An unreadable moment counts as outside, so without this check a mistyped row that expects
    // false would pass.
    QVERIFY2(at.isValid(), qPrintable(moment));
    QCOMPARE(rule.contains(at), inside);
}

void TestScheduleRule::wallTimeFollowsTheZone() {
    // The Z fixes the instant itself, so both blocks below read the same moment and only the zone
    // differs.
    const QDateTime utcNoonSunday = QDateTime::fromString("2026-03-08T12:00:00Z", Qt::ISODate);
    {
        ScopedTimeZone tz("Pacific/Kiritimati"); // UTC+14: already Monday 02:00
        const auto at = ScheduleRule::wallTime(utcNoonSunday);
        QVERIFY(at);
        QCOMPARE(at->weekday, 2);
        QCOMPARE(at->minuteOfDay, 120);
    }
    {
        // The first zone ended with its block, so the two never overlap and each restores the
        // setting it found.
        ScopedTimeZone tz("Pacific/Pago_Pago"); // UTC-11: Sunday 01:00
        const auto at = ScheduleRule::wallTime(utcNoonSunday);
        QVERIFY(at);
        QCOMPARE(at->weekday, 1);
        QCOMPARE(at->minuteOfDay, 60);
    }
}

void TestScheduleRule::invalidMomentIsOutside() {
    QVERIFY(!ScheduleRule::wallTime(QDateTime()));
    // Every weekday and the widest range, so nothing but the invalid moment can make this false.
    QVERIFY(!rule({1, 2, 3, 4, 5, 6, 7}, small, big).contains(QDateTime()));
}

void TestScheduleRule::weekdaysInAnyOrder() {
    // QML writes the list as the user ticks the days, unsorted and perhaps repeated.
    ScopedTimeZone tz("UTC");
    ScheduleRule r = rule({}, 540, 1020);
    // Written straight to the field, past the setWeekdays() call in the helper, so the list really
    // stays unsorted with 2 in it twice.
    r.weekdays = {6, 2, 4, 2};
    QVERIFY(r.contains(QDateTime::fromString("2026-03-06T10:00:00Z", Qt::ISODate))); // Friday
    QVERIFY(r.contains(QDateTime::fromString("2026-03-02T10:00:00Z", Qt::ISODate))); // Monday
    // Tuesday is 3, between listed days but not listed itself; the days are single values, not a
    // range.
    QVERIFY(!r.contains(QDateTime::fromString("2026-03-03T10:00:00Z", Qt::ISODate)));
}

QTEST_GUILESS_MAIN(TestScheduleRule)
#include "tst_schedulerule.moc"
