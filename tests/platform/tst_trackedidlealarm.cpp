/*
 * Plays scripted timelines against a TrackedIdleAlarm and counts how often it fires. Tracker and
 * alarm work from one FakeClock, so no real time passes. A source event goes to the tracker first
 * and the alarm's update() then acts on it, while waiting jumps the clock from one due moment to
 * the next.
 */
#include "fakes.h"
#include "trackedidlealarm.h"

#include <QTest>

// An idle alarm built on a source that says "idle" after one second without input and "input"
// at the next one. Each row is a script of what the source says and how time passes; "=N"
// after a step is how often the alarm has fired by then. Time steps run the alarm's timer when
// it is due, as its QTimer would.
class TestTrackedIdleAlarm : public QObject {
    Q_OBJECT

private slots:
    void followsTheSource_data() {
        QTest::addColumn<QStringList>("script");
        // The idle notice comes with one second already passed, so a threshold of 5 is due 4
        // seconds later: nothing after "wait 3", the first call after one more.
        QTest::newRow("at the threshold, then at the next input")
            << QStringList{"set 5",    "idle =0",    "wait 3 =0", "wait 1 =1", "wait 10 =1",
                           "input =2", "wait 10 =2", "idle =2",   "wait 4 =3", "input =4"};
        QTest::newRow("input before the threshold is no crossing")
            << QStringList{"set 5", "idle", "wait 2 =0", "input =0", "wait 10 =0"};
        // Idle time is already 1 + 9 = 10 seconds when 5 is set, so that crossing lies in the
        // past.
        QTest::newRow("beyond the threshold when set: only the input")
            << QStringList{"idle", "wait 9", "set 5 =0", "wait 5 =0", "input =1"};
        QTest::newRow("a threshold within the source's own fires with its notice")
            << QStringList{"set 0.5", "idle =1", "input =2"};
        QTest::newRow("set anew lower while idle: beyond it, no crossing")
            << QStringList{"set 10", "idle", "wait 4", "set 2 =0", "wait 10 =0", "input =1"};
        // Idle time is 1.5 seconds when 10 replaces 2, then 2.5, then 10.5, so only the last wait
        // crosses a threshold.
        QTest::newRow("set anew higher while idle: waits for the new one")
            << QStringList{"set 2", "idle", "wait 0.5 =0", "set 10", "wait 1 =0", "wait 8 =1"};
        QTest::newRow("cleared: silent")
            << QStringList{"set 5", "idle", "clear", "wait 10 =0", "input =0"};
        // Losing the source after the alarm has fired counts as the end of the idle spell, hence a
        // second call, as input would give.
        QTest::newRow("the source gone mid-spell ends it")
            << QStringList{"set 5", "idle", "wait 5 =1", "gone =2", "wait 10 =2"};
        QTest::newRow("the source gone before the threshold: nothing to tell")
            << QStringList{"set 5", "idle", "wait 1", "gone =0", "wait 10 =0"};
    }
    void followsTheSource() {
        QFETCH(QStringList, script);
        FakeClock clock;
        IdleNotificationTracker tracker(1.0);
        tracker.resumed(clock.now());
        TrackedIdleAlarm alarm(tracker, clock);
        int fired = 0;
        for (const QString& step : std::as_const(script)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const QString op = parts.at(0);
            // A second part starting with "=" is the expected count, not an argument, so "idle =0"
            // leaves the value at 0.
            const double value = parts.size() > 1 && !parts.at(1).startsWith(QLatin1Char('='))
                                     ? parts.at(1).toDouble()
                                     : 0.0;
            if (op == "set") {
                alarm.set(value, [&fired] { ++fired; });
            } else if (op == "clear") {
                alarm.set(std::nullopt, {});
            } else if (op == "idle") {
                // The tracker has to change before update(), or the alarm would still judge by the
                // old state.
                tracker.idled(clock.now());
                alarm.update();
            } else if (op == "input") {
                tracker.resumed(clock.now());
                alarm.update();
            } else if (op == "gone") {
                tracker.forget();
                alarm.update();
            } else if (op == "wait") {
                const double end = clock.now() + value;
                // Never late, never early: at its due moment, and never before.
                while (const auto due = alarm.dueAt()) {
                    // A moment due exactly at the end still runs, which "wait 1 =1" in the first
                    // row depends on.
                    if (*due > end)
                        break;
                    QVERIFY2(*due >= clock.now(), qPrintable(step));
                    clock.advance(*due - clock.now());
                    alarm.update();
                    // If update() left the same due moment in place, this loop would not end.
                    QVERIFY2(alarm.dueAt() != due, qPrintable(step));
                }
                clock.advance(end - clock.now());
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            // Steps without "=" only move the script on and check nothing.
            const qsizetype mark = step.indexOf(QLatin1Char('='));
            if (mark >= 0)
                QVERIFY2(fired == step.mid(mark + 1).toInt(),
                         qPrintable(QStringLiteral("after \"%1\": fired %2").arg(step).arg(fired)));
        }
    }

    // The receiver may set the alarm again from inside its call.
    void setAgainFromInside() {
        FakeClock clock;
        IdleNotificationTracker tracker(1.0);
        tracker.resumed(clock.now());
        TrackedIdleAlarm alarm(tracker, clock);
        int outer = 0;
        int inner = 0;
        // This callback replaces itself while it is still running.
        alarm.set(1.0, [&] {
            ++outer;
            alarm.set(1.0, [&inner] { ++inner; });
        });
        tracker.idled(clock.now());
        alarm.update();
        QCOMPARE(outer, 1);
        // The second alarm was set with the idle time already at its threshold. Had that counted
        // as a crossing too, this input would bring its calls to two instead of one.
        tracker.resumed(clock.now());
        alarm.update();
        QCOMPARE(outer, 1);
        QCOMPARE(inner, 1);
    }
};

QTEST_GUILESS_MAIN(TestTrackedIdleAlarm)
#include "tst_trackedidlealarm.moc"
