/*
 * Drives the schedule service with a fake clock and checks which sessions it starts and ends and
 * which titles are reported. A test sets the time zone, builds the fixture at a first moment, then
 * moves the clock or changes a setting and either calls evaluate() or settles, which lets queued
 * changes be handled. The outcome is read from the engine's state and origin and from the list of
 * titles. The zone must be set before the fixture, because moments without an offset are parsed as
 * local time.
 */
#include "enginefixture.h"
#include "rule.h"
#include "scheduleservice.h"
#include "scopedtimezone.h"

#include <QDateTime>
#include <QTest>

using Trigger = Session::StartTrigger;
using Stop = Session::StopReason;

namespace {

// Titles in the order they appear tell a test how often something happened. A user's start gives
// the first title too, while a user's stop gives none, as the timeline rows with user sessions
// show.
const QString on = QStringLiteral("Tovani is on");
const QString ended = QStringLiteral("Scheduled session ended");
const QString refused = QStringLiteral("Tovani didn't start");

// The engine over fakes with the schedule watching it.
struct ScheduleFixture : EngineFixture {
    ScheduleService schedule{*settings, *holders, clock};

    // The clock is set first, because the settling at the end already makes the service look at
    // it. A first moment inside a window therefore leaves the constructor with a session running.
    ScheduleFixture(const QList<ScheduleRule>& rules, const QString& firstMoment) {
        setMoment(firstMoment);
        // A user start in pointer mode would ask for input access first.
        settings->setMode(OperatingMode::keepAwake);
        settings->setScheduleRules(rules);
        settings->setScheduleEnabled(true);
        schedule.start();
        settle();
    }

    // ISO 8601; local time unless it carries an offset.
    void setMoment(const QString& iso) {
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        QVERIFY2(at.isValid(), qPrintable(iso));
        // The clock counts seconds since the epoch as a double, so milliseconds survive as a
        // fraction.
        clock.t = static_cast<double>(at.toMSecsSinceEpoch()) / 1000.0;
    }

    // "-" no session, "S" a session the schedule started, "U" one that somebody else started.
    QString sessionSymbol() const {
        if (engine->state().isInactive())
            return QStringLiteral("-");
        return engine->origin() == Session::Origin::automatic ? QStringLiteral("S")
                                                              : QStringLiteral("U");
    }
};
} // namespace

class TestScheduleService : public QObject {
    Q_OBJECT

private slots:
    void timeline_data();
    void timeline();
    void timerExistsOnlyWhileWatching_data();
    void timerExistsOnlyWhileWatching();
    void nextBoundary_data();
    void nextBoundary();
    void timerWaitsForTheNextBoundary_data();
    void timerWaitsForTheNextBoundary();
    void timerEvaluates();
    void settingChangesAreHandledLater();
    void startTwiceSubscribesOnce();
    void endedServiceIgnoresChanges();
    void unreadableClockIsOutside_data();
    void unreadableClockIsOutside();
    void thousandsOfRules();
    void evaluateWhileOffDoesNothing();
};

// Each step: "<moment> <action> <expected session>". Actions: eval (one timer evaluation),
// user-start, user-stop, pause (by the user), off/on (the schedule switch), clear (delete every
// rule), disable (every rule), lowbat/mains (the battery). Jumps in the moments between
// evaluations stand for the machine sleeping.
void TestScheduleService::timeline_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<ScheduleRule>>("rules");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("titles");

    const QByteArray berlin = "Europe/Berlin";
    // A window holds its start but not its end: with this rule 16:59:59 is still inside and
    // 17:00:00 is already outside.
    const QList<ScheduleRule> nineToFive{rule(workdays, 540, 1020)};
    // 2026-03-02 is a Monday.
    QTest::newRow("weekday 9-17 starts and stops, Saturday nothing")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:59:40 eval -", "2026-03-02T09:00:00 eval S",
                       "2026-03-02T09:00:20 eval S", "2026-03-02T16:59:59 eval S",
                       "2026-03-02T17:00:05 eval -", "2026-03-07T08:59:55 eval -",
                       "2026-03-07T09:00:15 eval -", "2026-03-07T12:00:00 eval -"}
        << QStringList{on, ended};
    // 22:00 to 06:00 has an end smaller than its start, so it runs into the next day, and the
    // weekday names the day it starts on. Friday at 05:00 is outside, since that would be the end
    // of a Thursday window, while Saturday at 05:59:30 is inside.
    QTest::newRow("Friday overnight")
        << berlin << QList{rule({6}, 1320, 360)}
        << QStringList{"2026-03-06T05:00:00 eval -", "2026-03-06T21:59:50 eval -",
                       "2026-03-06T22:00:10 eval S", "2026-03-07T05:59:30 eval S",
                       "2026-03-07T06:00:00 eval -"}
        << QStringList{on, ended};
    // The day after 7 is 1, so the weekday has to wrap round for the hours after midnight. Sunday
    // at 22:00 stays closed, because only Saturday is listed.
    QTest::newRow("Saturday 22:00 to Sunday 06:00")
        << berlin << QList{rule({7}, 1320, 360)}
        << QStringList{"2026-03-07T21:59:59 eval -", "2026-03-07T22:00:00 eval S",
                       "2026-03-08T00:00:00 eval S", "2026-03-08T05:59:59 eval S",
                       "2026-03-08T06:00:00 eval -", "2026-03-08T22:00:00 eval -"}
        << QStringList{on, ended};
    // At 12:00 the first window has just closed and the second has just opened, so an evaluation
    // there sees no gap and the session runs on. The two titles show that it wasn't stopped and
    // restarted.
    QTest::newRow("touching windows make one session")
        << berlin << QList{rule({2}, 540, 720), rule({2}, 720, 1020)}
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T11:59:59 eval S",
                       "2026-03-02T12:00:00 eval S", "2026-03-02T16:59:59 eval S",
                       "2026-03-02T17:00:00 eval -"}
        << QStringList{on, ended};
    QTest::newRow("overlapping windows make one session")
        << berlin << QList{rule({2}, 540, 780), rule({2}, 720, 1020)}
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T12:30:00 eval S",
                       "2026-03-02T13:00:00 eval S", "2026-03-02T17:00:00 eval -"}
        << QStringList{on, ended};
    // Entering a window starts a session, being inside one doesn't. After the user's stop at 10:00
    // the evaluations are still inside and start nothing, until the next day brings a new entry.
    QTest::newRow("user stop is not undone before the next entry")
        << berlin << nineToFive
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T10:00:00 user-stop -",
                       "2026-03-02T10:00:20 eval -", "2026-03-02T16:59:50 eval -",
                       "2026-03-02T17:00:10 eval -", "2026-03-03T09:00:10 eval S"}
        << QStringList{on, on};
    // The schedule neither takes over a session it finds running at 09:00 nor ends it at 17:00;
    // the origin decides whose it is.
    QTest::newRow("user session is left alone")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:50:00 user-start U", "2026-03-02T09:00:00 eval U",
                       "2026-03-02T17:00:00 eval U"}
        << QStringList{on};
    QTest::newRow("paused schedule session ends at the window's end")
        << berlin << nineToFive
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T10:00:00 pause S",
                       "2026-03-02T17:00:00 eval -"}
        << QStringList{on, ended};
    QTest::newRow("switching off inside a window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T11:00:00 off -",
                       "2026-03-02T17:00:00 eval -"}
        << QStringList{on, ended};
    QTest::newRow("switching off leaves a user session")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:30:00 user-start U", "2026-03-02T09:30:00 eval U",
                       "2026-03-02T11:00:00 off U"}
        << QStringList{on};
    QTest::newRow("switching on inside a window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:00:00 off -", "2026-03-02T11:00:00 on S",
                       "2026-03-02T17:00:00 eval -"}
        << QStringList{on, ended};
    QTest::newRow("deleting the rules inside a window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T11:00:00 clear -"}
        << QStringList{on, ended};
    QTest::newRow("disabling the rules inside a window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T09:00:00 eval S", "2026-03-02T11:00:00 disable -"}
        << QStringList{on, ended};
    // A refused start uses up the entry: mains power at 09:00:20 and the evaluation at 12:00
    // change nothing, and the refusal is reported once. The next attempt comes with the next day's
    // entry.
    QTest::newRow("low battery refusal is not retried")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:59:00 lowbat -", "2026-03-02T09:00:00 eval -",
                       "2026-03-02T09:00:20 mains -",  "2026-03-02T12:00:00 eval -",
                       "2026-03-02T17:00:00 eval -",   "2026-03-03T08:59:50 eval -",
                       "2026-03-03T09:00:10 eval S"}
        << QStringList{refused, on};

    // Waking from sleep: the first evaluation after the jump applies the boundary.
    QTest::newRow("slept through the window's end")
        << berlin << nineToFive
        << QStringList{"2026-03-02T16:40:00 eval S", "2026-03-02T18:30:00 eval -"}
        << QStringList{on, ended};
    QTest::newRow("slept into a window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:30:00 eval -", "2026-03-02T10:15:00 eval S"}
        << QStringList{on};
    QTest::newRow("slept through a whole window")
        << berlin << nineToFive
        << QStringList{"2026-03-02T08:30:00 eval -", "2026-03-02T18:00:00 eval -"} << QStringList{};
    // Both evaluations find the clock inside a window, and the hours between were never looked at,
    // so one session goes on across the night.
    QTest::newRow("slept from one window into the next day's")
        << berlin << nineToFive
        << QStringList{"2026-03-02T16:00:00 eval S", "2026-03-03T10:00:00 eval S",
                       "2026-03-03T17:00:00 eval -"}
        << QStringList{on, ended};

    // Daylight saving: Berlin skips 02:00-03:00 on 2026-03-29 and repeats it on 2026-10-25.
    QTest::newRow("spring: window across the skipped hour")
        << berlin << QList{rule({1}, 90, 210)}
        << QStringList{"2026-03-29T01:29:50+01:00 eval -", "2026-03-29T01:30:00+01:00 eval S",
                       "2026-03-29T01:59:50+01:00 eval S", "2026-03-29T03:00:10+02:00 eval S",
                       "2026-03-29T03:29:50+02:00 eval S", "2026-03-29T03:30:00+02:00 eval -"}
        << QStringList{on, ended};
    // 02:15 to 02:45 doesn't occur on this day, so the window never opens and isn't moved to
    // another hour.
    QTest::newRow("spring: window inside the skipped hour")
        << berlin << QList{rule({1}, 135, 165)}
        << QStringList{"2026-03-29T01:59:50+01:00 eval -", "2026-03-29T03:00:10+02:00 eval -",
                       "2026-03-29T12:00:00+02:00 eval -"}
        << QStringList{};
    // The wall clock shows 02:15 twice, first at +02:00 and an hour later at +01:00. Rules are
    // compared with the wall clock, so the half hour opens and closes in each pass.
    QTest::newRow("autumn: window inside the repeated hour opens twice")
        << berlin << QList{rule({1}, 135, 165)}
        << QStringList{"2026-10-25T02:15:00+02:00 eval S", "2026-10-25T02:45:00+02:00 eval -",
                       "2026-10-25T02:15:00+01:00 eval S", "2026-10-25T02:45:00+01:00 eval -"}
        << QStringList{on, ended, on, ended};
    // The clock goes from 02:59:59 back to 02:00, which is still inside 02:00 to 03:00, so the
    // single session lasts two real hours.
    QTest::newRow("autumn: window across the repeated hour stays open")
        << berlin << QList{rule({1}, 120, 180)}
        << QStringList{"2026-10-25T02:00:00+02:00 eval S", "2026-10-25T02:59:50+02:00 eval S",
                       "2026-10-25T02:00:10+01:00 eval S", "2026-10-25T02:59:50+01:00 eval S",
                       "2026-10-25T03:00:00+01:00 eval -"}
        << QStringList{on, ended};
    // Moments with a Z are UTC: New York is at UTC-4 after the change, so 13:00Z is 09:00 there
    // and 21:00Z is 17:00.
    QTest::newRow("New York spring: 9-17 on the Monday after")
        << QByteArray("America/New_York") << nineToFive
        << QStringList{"2026-03-09T08:59:50 eval -", "2026-03-09T13:00:00Z eval S",
                       "2026-03-09T16:59:50 eval S", "2026-03-09T21:00:00Z eval -"}
        << QStringList{on, ended};
}

void TestScheduleService::timeline() {
    QFETCH(QByteArray, zone);
    QFETCH(QList<ScheduleRule>, rules);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, titles);
    ScopedTimeZone tz(zone);

    ScheduleFixture f(rules, steps.first().section(' ', 0, 0));
    for (const QString& step : steps) {
        const QStringList parts = step.split(' ');
        QCOMPARE(parts.size(), 3);
        const QString& action = parts[1];
        f.setMoment(parts[0]);
        if (action == "eval") {
            f.schedule.evaluate();
        } else if (action == "user-start") {
            f.engine->toggle(Trigger::manual);
        } else if (action == "user-stop") {
            f.engine->toggle(Trigger::manual);
        } else if (action == "pause") {
            f.engine->togglePause();
            QVERIFY(f.engine->state().isPaused());
        } else if (action == "off" || action == "on") {
            f.settings->setScheduleEnabled(action == "on");
        } else if (action == "clear") {
            f.settings->setScheduleRules({});
        } else if (action == "disable") {
            auto all = f.settings->scheduleRules();
            for (ScheduleRule& r : all)
                r.isEnabled = false;
            f.settings->setScheduleRules(all);
        } else if (action == "lowbat") {
            f.settings->setStopOnLowBattery(true);
            f.setBattery(10, true);
        } else if (action == "mains") {
            f.setBattery(80, false);
        } else {
            QFAIL(qPrintable("unknown action " + action));
        }
        f.settle();
        QVERIFY2(f.sessionSymbol() == parts[2], qPrintable(step + ": found " + f.sessionSymbol()));
    }
    // The symbols can't show a session that ended and began again between two steps, but an extra
    // pair of titles can.
    QCOMPARE(f.titles(), titles);
}

// The timer depends on the switch and on at least one enabled rule, not on whether a rule can ever
// match.
void TestScheduleService::timerExistsOnlyWhileWatching_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<ScheduleRule>>("rules");
    QTest::addColumn<bool>("timer");
    const auto good = rule({2}, 540, 1020);
    QTest::newRow("off") << false << QList{good} << false;
    QTest::newRow("on, no rules") << true << QList<ScheduleRule>{} << false;
    QTest::newRow("on, all disabled") << true << QList{rule({2}, 540, 1020, false)} << false;
    QTest::newRow("on, enabled rule") << true << QList{good} << true;
    QTest::newRow("on, one of two enabled")
        << true << QList{rule({2}, 540, 1020, false), good} << true;
    // These never match, but they are enabled.
    QTest::newRow("on, rule without weekdays") << true << QList{rule({}, 540, 1020)} << true;
    QTest::newRow("on, start equals end") << true << QList{rule({2}, 600, 600)} << true;
}

void TestScheduleService::timerExistsOnlyWhileWatching() {
    QFETCH(bool, enabled);
    QFETCH(QList<ScheduleRule>, rules);
    QFETCH(bool, timer);
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({}, "2026-03-02T10:00:00Z");
    QVERIFY(!f.schedule.hasTimer());

    f.settings->setScheduleRules(rules);
    f.settings->setScheduleEnabled(enabled);
    f.settle();
    QCOMPARE(f.schedule.hasTimer(), timer);

    // Whatever the way in, switching off drops it.
    f.settings->setScheduleEnabled(false);
    f.settle();
    QVERIFY(!f.schedule.hasTimer());
    // Forgetting the window matters as much as dropping the timer: when the switch comes back on
    // inside a window, that has to count as a new entry.
    QVERIFY(!f.schedule.wasInWindow());
}

namespace {
double epoch(const QString& iso) {
    return double(QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch()) / 1000.0;
}
} // namespace

// A boundary is the next moment at which the answer may change: a start or end minute of an
// enabled rule, or local midnight, when the weekday changes. It lies strictly after the given
// moment, so exactly 09:00 gives 17:00 and not 09:00 again, which would leave a timer no time to
// wait.
void TestScheduleService::nextBoundary_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<ScheduleRule>>("rules");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("next");
    const QList<ScheduleRule> nineToFive{rule({2}, 540, 1020)};
    const QList<ScheduleRule> overnight{rule({6}, 1320, 360)};
    // 2026-03-02 is a Monday.
    QTest::newRow("before the start") << QByteArray("UTC") << nineToFive << "2026-03-02T08:59:30Z"
                                      << "2026-03-02T09:00:00Z";
    QTest::newRow("at the start") << QByteArray("UTC") << nineToFive << "2026-03-02T09:00:00Z"
                                  << "2026-03-02T17:00:00Z";
    QTest::newRow("half a second before the end")
        << QByteArray("UTC") << nineToFive << "2026-03-02T16:59:59.500Z"
        << "2026-03-02T17:00:00Z";
    QTest::newRow("after the end: the weekday changes at midnight")
        << QByteArray("UTC") << nineToFive << "2026-03-02T17:00:00Z"
        << "2026-03-03T00:00:00Z";
    QTest::newRow("overnight, before midnight")
        << QByteArray("UTC") << overnight << "2026-03-06T23:00:00Z"
        << "2026-03-07T00:00:00Z";
    QTest::newRow("overnight, after midnight")
        << QByteArray("UTC") << overnight << "2026-03-07T00:00:00Z"
        << "2026-03-07T06:00:00Z";
    QTest::newRow("a disabled rule counts for nothing")
        << QByteArray("UTC") << QList{rule({2}, 540, 1020, false)} << "2026-03-02T08:00:00Z"
        << "2026-03-03T00:00:00Z";
    // Only 0 to 1439 are minutes of a day; -5 and 1500 give no boundary, which leaves midnight.
    QTest::newRow("minutes outside the day count for nothing")
        << QByteArray("UTC") << QList{rule({2}, -5, 1500)} << "2026-03-02T08:00:00Z"
        << "2026-03-03T00:00:00Z";
    // Summer time begins at 02:00 on 29 March 2026: 09:00 comes an hour sooner.
    QTest::newRow("across the change to summer time")
        << QByteArray("Europe/Berlin") << QList{rule({1}, 540, 1020)} << "2026-03-29T00:30:00Z"
        << "2026-03-29T07:00:00Z";
}

void TestScheduleService::nextBoundary() {
    QFETCH(QByteArray, zone);
    QFETCH(QList<ScheduleRule>, rules);
    QFETCH(QString, moment);
    QFETCH(QString, next);
    ScopedTimeZone tz(zone);
    const auto found = ScheduleService::nextBoundary(rules, epoch(moment));
    QVERIFY(found);
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(*found * 1000), Qt::UTC),
             QDateTime::fromString(next, Qt::ISODate).toUTC());
}

// The wait ends at the next boundary or after ten minutes, whichever comes first: 30 seconds in
// the first row, ten minutes in the second, where 09:00 is still 120 minutes away.
void TestScheduleService::timerWaitsForTheNextBoundary_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("look");
    QTest::newRow("the window opens in 30 s") << "2026-03-02T08:59:30Z"
                                              << "2026-03-02T09:00:00Z";
    // Far from any boundary it still looks now and then, for a clock set meanwhile.
    QTest::newRow("two hours before") << "2026-03-02T07:00:00Z"
                                      << "2026-03-02T07:10:00Z";
}

void TestScheduleService::timerWaitsForTheNextBoundary() {
    QFETCH(QString, moment);
    QFETCH(QString, look);
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({rule({2}, 540, 1020)}, moment);
    QVERIFY(f.schedule.hasTimer());
    const QTimer* timer = f.schedule.timer();
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    QCOMPARE(*f.schedule.nextLookAt(), epoch(look));
    QCOMPARE(timer->interval(), int((epoch(look) - epoch(moment)) * 1000));

    // Editing the rules keeps the same timer.
    f.settings->setScheduleRules({rule({2}, 600, 1020)});
    f.settle();
    // Comparing the pointers shows that the timer wasn't replaced by another.
    QCOMPARE(f.schedule.timer(), timer);
    QVERIFY(timer->isActive());

    f.settings->setScheduleEnabled(false);
    f.settle();
    QVERIFY(!f.schedule.nextLookAt());
}

void TestScheduleService::timerEvaluates() {
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({rule({2}, 540, 1020)}, "2026-03-02T08:59:59Z");
    QCOMPARE(f.sessionSymbol(), "-");
    f.setMoment("2026-03-02T09:00:00Z");
    // The timer's own signal, without waiting for it.
    QMetaObject::invokeMethod(const_cast<QTimer*>(f.schedule.timer()), "timeout",
                              Qt::DirectConnection);
    QCOMPARE(f.sessionSymbol(), "S");
}

void TestScheduleService::settingChangesAreHandledLater() {
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({rule({2}, 540, 1020)}, "2026-03-02T10:00:00Z");
    QCOMPARE(f.sessionSymbol(), "S");

    f.settings->setScheduleEnabled(false);
    QCOMPARE(f.sessionSymbol(), "S");
    QVERIFY(f.schedule.hasTimer());
    f.settle();
    QCOMPARE(f.sessionSymbol(), "-");
    QVERIFY(!f.schedule.hasTimer());

    // start() itself looks at nothing; the first look comes on a later turn.
    EngineFixture g;
    g.clock.t = f.clock.t;
    g.settings->setScheduleRules({rule({2}, 540, 1020)});
    g.settings->setScheduleEnabled(true);
    ScheduleService schedule(*g.settings, *g.holders, g.clock);
    schedule.start();
    QVERIFY(g.engine->state().isInactive());
    QVERIFY(!schedule.hasTimer());
    g.settle();
    QVERIFY(schedule.hasTimer());
    QCOMPARE(g.engine->origin(), Session::Origin::automatic);
}

void TestScheduleService::startTwiceSubscribesOnce() {
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({rule({2}, 540, 1020)}, "2026-03-02T10:00:00Z");
    // The fixture's constructor has called start() already; this second call must not connect the
    // change signals again.
    f.schedule.start();
    f.settle();
    f.settings->setScheduleEnabled(false);
    f.settle();
    f.settings->setScheduleEnabled(true);
    f.settle();
    // Off then on: one stop and one new start, not more.
    QCOMPARE(f.titles(), (QStringList{on, ended, on}));
}

void TestScheduleService::endedServiceIgnoresChanges() {
    ScopedTimeZone tz("UTC");
    EngineFixture f;
    {
        // The service dies at the end of this block, before the event loop has had a turn to
        // handle the changes, and the later settling must not reach it. The rule is open every day
        // from 00:00 to 23:59, so at nearly any clock time a late look would start a session.
        ScheduleService schedule(*f.settings, *f.holders, f.clock);
        schedule.start();
        f.settings->setScheduleRules({rule({1, 2, 3, 4, 5, 6, 7}, 0, 1439)});
        f.settings->setScheduleEnabled(true);
    }
    f.settle();
    QVERIFY(f.engine->state().isInactive());
}

void TestScheduleService::unreadableClockIsOutside_data() {
    QTest::addColumn<double>("seconds");
    // None of the three can be converted to whole milliseconds: in C++ casting a NaN or a double
    // that is too large to an integer is undefined. Such a clock counts as outside every window,
    // so a running session ends.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("beyond any date") << 1e300;
}

void TestScheduleService::unreadableClockIsOutside() {
    QFETCH(double, seconds);
    ScopedTimeZone tz("UTC");
    // For matching, minutes outside the day work as plain numbers: -1 < 600 < 1440, so this rule
    // is open all day on every day, although such minutes give no boundary.
    ScheduleFixture f({rule({1, 2, 3, 4, 5, 6, 7}, -1, 1440)}, "2026-03-02T10:00:00Z");
    QCOMPARE(f.sessionSymbol(), "S");
    f.clock.t = seconds;
    f.schedule.evaluate();
    QCOMPARE(f.sessionSymbol(), "-");
    QCOMPARE(f.titles(), (QStringList{on, ended}));
}

void TestScheduleService::thousandsOfRules() {
    ScopedTimeZone tz("Europe/Berlin");
    QList<ScheduleRule> rules;
    const qint64 big = std::numeric_limits<qint64>::max();
    const qint64 small = std::numeric_limits<qint64>::min();
    const QList<qint64> odd[] = {{}, {0}, {8, -1}, {big, small}, {1, 2, 3, 4, 5, 6, 7}};
    const qint64 minutes[] = {small, -1, 0, 540, 1439, 1440, big};
    const QStringList moments{"2026-03-02T09:59:59", "2026-03-02T10:00:00", "2026-03-02T11:00:00"};
    // The lists are walked with periods of 5, 7, 49 and 3, so each combination comes up at least
    // once in 5 * 49 * 3 = 735 rules. For i = 10 there are no weekdays, the start is 540, the end
    // is -1 and the rule is enabled.
    for (int i = 0; i < 5000; ++i) {
        ScheduleRule r = rule(odd[i % 5], minutes[i % 7], minutes[(i / 7) % 7], i % 3 != 0);
        // Keep the garbage away from the moments below, so that only the last rule opens them.
        for (const QString& moment : moments) {
            if (r.contains(QDateTime::fromString(moment, Qt::ISODate)))
                r.isEnabled = false;
        }
        rules.append(r);
    }
    // Monday 10:00 to 11:00. The three moments are one second before it, its start, and its end,
    // which is already outside.
    rules.append(rule({2}, 600, 660));

    ScheduleFixture f(rules, moments[0]);
    QCOMPARE(f.sessionSymbol(), "-");
    f.setMoment(moments[1]);
    f.schedule.evaluate();
    QCOMPARE(f.sessionSymbol(), "S");
    f.setMoment(moments[2]);
    f.schedule.evaluate();
    QCOMPARE(f.sessionSymbol(), "-");
    QCOMPARE(f.titles(), (QStringList{on, ended}));
}

void TestScheduleService::evaluateWhileOffDoesNothing() {
    // As when waking from sleep with the schedule switched off.
    ScopedTimeZone tz("UTC");
    ScheduleFixture f({rule({2}, 540, 1020)}, "2026-03-02T08:00:00Z");
    f.settings->setScheduleEnabled(false);
    f.settle();
    f.setMoment("2026-03-02T10:00:00Z");
    // The clock is now inside the window, but with the switch off an evaluation must neither start
    // a session nor note that the window was entered.
    f.schedule.evaluate();
    QCOMPARE(f.sessionSymbol(), "-");
    QVERIFY(!f.schedule.wasInWindow());
}

QTEST_GUILESS_MAIN(TestScheduleService)
#include "tst_scheduleservice.moc"
