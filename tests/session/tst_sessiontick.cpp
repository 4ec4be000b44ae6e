/*
 * Drives the session engine on a fake clock and checks what a tick does to active time, power
 * locks, pointer nudges, notifications and the next due action. Each test builds its own fixture,
 * sets preferences and fake readings, starts a session, and then moves time with tickAfter(),
 * which advances the clock and ticks the engine. No real time passes, so the results are exact to
 * rounding. Readings changed between two ticks take effect at the next one, which is why the order
 * of the lines within a test matters.
 */
#include "diagnostics.h"
#include "enginefixture.h"

#include <QTest>

using State = Session::State;
using PauseReason = Session::PauseReason;
using Trigger = Session::StartTrigger;

// The data functions hold the boundary values, and the test of the same name runs once for each
// row with a fresh fixture, so no session carries over from one row to the next.
class TestSessionTick : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the log holds the lines of one run only and can
    // be counted exactly.
    void init() {
        Diagnostics::setSinkForTesting([this](const QString& l) { log << l; });
    }
    // The sink is shared by the whole process and its lambda captures this object, so it is taken
    // out before the log is emptied. Otherwise a later line could land in the next run's counts.
    void cleanup() {
        Diagnostics::setSinkForTesting({});
        log.clear();
    }

    void stepIsCappedAtFiveSeconds_data();
    void stepIsCappedAtFiveSeconds();
    void firstTickAfterResumeCountsOnlySinceResume();
    void limitStopsAtTheTickThatReachesIt();
    void smartThreshold_data();
    void smartThreshold();
    void smartReleasesOnInput();
    void jigglerDueTimes_data();
    void jigglerDueTimes();
    void jigglerNudgesWhileTypingWhenNotOnlyIdle();
    void jigglerWithoutAccessFallsBack();
    void unknownIdleKeepsTheCadence_data();
    void unknownIdleKeepsTheCadence();
    void unknownIdleSmartHoldsAtOnce();
    void jigglerAccessArrivesLater();
    void pauseOnBattery();
    void userPauseSurvivesPowerChanges();
    void lowBatteryStops_data();
    void lowBatteryStops();

private:
    // Diagnostic lines in the order they were written, filled by the sink that init() sets.
    QStringList log;
};

// A tick adds the time since the last one, but at most 5 s: a gap of 12 s adds 5. The last row
// holds the raw step of -30, which the test turns into an expected 0.
void TestSessionTick::stepIsCappedAtFiveSeconds_data() {
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("added");
    QTest::newRow("1 s") << 1.0 << 1.0;
    QTest::newRow("4.9 s") << 4.9 << 4.9;
    QTest::newRow("stalled 12 s") << 12.0 << 5.0;
    QTest::newRow("clock stepped back") << -30.0 << -30.0;
}

void TestSessionTick::stepIsCappedAtFiveSeconds() {
    QFETCH(double, gap);
    QFETCH(double, added);
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.engine->start(Trigger::manual);
    f.tickAfter(gap);
    // The engine's idea of now follows the clock even when it goes backwards; only active time is
    // protected from the step.
    QCOMPARE(f.engine->now(), f.clock.t);
    // A backwards step of the wall clock must not eat active time already counted.
    QVERIFY(qAbs(f.engine->activeElapsed() - std::max(added, 0.0)) < 1e-5);
}

// Active for 1 s, paused for 1.7 s, active again for 0.3 s gives 1.3 s. The resume falls 0.7 s
// after the last tick, so measuring from that tick instead of from the resume would give 2.0 s.
void TestSessionTick::firstTickAfterResumeCountsOnlySinceResume() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.engine->start(Trigger::manual);
    f.tickAfter(1);
    f.engine->togglePause();
    f.tickAfter(1);
    f.clock.advance(0.7);
    f.engine->togglePause();
    f.tickAfter(0.3);
    QVERIFY(qAbs(f.engine->activeElapsed() - 1.3) < 1e-5);
}

// Fifteen minutes are 900 ticks of one second: the session is still active after 899, and the
// 900th both reaches the limit and ends it, releasing the lock in the same tick.
void TestSessionTick::limitStopsAtTheTickThatReachesIt() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::manual);
    for (int i = 0; i < 899; ++i)
        f.tickAfter(1);
    QVERIFY(f.engine->state().isActive());
    f.tickAfter(1);
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.power.held.isEmpty());
    QCOMPARE(f.titles(), (QStringList{"Tovani is on", "Session complete"}));
    QCOMPARE(f.engine->activeElapsed(), 900.0);
}

// The threshold in force is 120 s and is not rounded: 119.6 s does not engage and leaves 0.4 s to
// go, while exactly 120 s does. Once engaged there is no next action to show, hence the -1.
void TestSessionTick::smartThreshold_data() {
    QTest::addColumn<double>("idle");
    QTest::addColumn<bool>("engaged");
    QTest::addColumn<double>("ahead"); // -1: none
    QTest::newRow("119.6 s") << 119.6 << false << 0.4;
    QTest::newRow("120.0 s") << 120.0 << true << -1.0;
    QTest::newRow("0 s") << 0.0 << false << 120.0;
}

void TestSessionTick::smartThreshold() {
    QFETCH(double, idle);
    QFETCH(bool, engaged);
    QFETCH(double, ahead);
    EngineFixture f;
    f.settings->setMode(OperatingMode::smart);
    f.engine->start(Trigger::manual);
    // Set after the start, so the reading taken by the tick below is the one that decides.
    f.idle.idle = idle;
    f.tickAfter(1);
    QCOMPARE(f.engine->smartEngaged(), engaged);
    // Engaged smart mode holds two locks, system and display; while it waits it holds none.
    QCOMPARE(f.power.held.size(), engaged ? 2 : 0);
    if (ahead < 0)
        QVERIFY(!f.engine->nextActionDate());
    else
        QVERIFY(qAbs(*f.engine->nextActionDate() - (f.clock.t + ahead)) < 1e-6);
}

// Idle for 200 s is past the threshold, so the start itself engages. The next tick must keep the
// two locks it has instead of asking for them again, and input then drops the locks but leaves the
// session running.
void TestSessionTick::smartReleasesOnInput() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::smart);
    f.idle.idle = 200;
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->smartEngaged());
    f.tickAfter(1);
    QCOMPARE(f.power.count("create"), 2);
    f.idle.idle = 0.3; // a key press
    f.tickAfter(1);
    QVERIFY(!f.engine->smartEngaged());
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(f.engine->state().isActive());
}

// At the 30 s due time an idle time up to 1.5 s short of the interval still counts as idle, so
// 28.5 s nudges and 28.4 s does not. A skipped nudge is put off until the idle time would reach 30
// s: idle for 10 s means 20 s more. After a nudge a full interval follows.
void TestSessionTick::jigglerDueTimes_data() {
    QTest::addColumn<double>("idle");
    QTest::addColumn<int>("nudges");
    QTest::addColumn<double>("nextIn");
    QTest::newRow("idle 10 s") << 10.0 << 0 << 20.0;
    QTest::newRow("idle 28.4 s") << 28.4 << 0 << 1.6;
    QTest::newRow("idle 28.5 s") << 28.5 << 1 << 30.0;
    QTest::newRow("idle 60 s") << 60.0 << 1 << 30.0;
}

// The first 29 ticks stop one second short of the due time, so the 30th is the first that may
// nudge and it sees the idle time of the row.
void TestSessionTick::jigglerDueTimes() {
    QFETCH(double, idle);
    QFETCH(int, nudges);
    QFETCH(double, nextIn);
    EngineFixture f;
    f.access.preflight = true;
    f.permissions->refresh();
    f.engine->start(Trigger::manual);
    for (int i = 0; i < 29; ++i)
        f.tickAfter(1);
    QVERIFY(f.pointer.posts.isEmpty());
    f.idle.idle = idle;
    f.tickAfter(1);
    QCOMPARE(f.pointer.posts.size(), nudges);
    QVERIFY(qAbs(*f.engine->nextActionDate() - (f.clock.t + nextIn)) < 1e-6);
}

void TestSessionTick::unknownIdleKeepsTheCadence_data() {
    QTest::addColumn<bool>("access");
    QTest::newRow("with access: nudges") << true;
    QTest::newRow("without access: declares activity") << false;
}

// Nothing can tell the idle time: an only-when-idle session must still act at every due time,
// or nothing would keep the computer awake.
void TestSessionTick::unknownIdleKeepsTheCadence() {
    QFETCH(bool, access);
    EngineFixture f;
    f.access.preflight = access;
    f.permissions->refresh();
    f.prompt.answers = {1001};
    f.settings->setOnlyWhenIdle(true);
    f.settings->setIntervalSeconds(30);
    f.idle.idle = std::nullopt;
    f.engine->start(Trigger::manual);
    // Each step is one tick of 30 s. Such a gap adds at most 5 s of active time, yet an action is
    // due at every step, so due times must follow the clock and not the active time.
    for (int due = 1; due <= 3; ++due) {
        f.tickAfter(30);
        QCOMPARE(f.pointer.posts.size(), access ? due : 0);
        // Without access, once at the start as well.
        QCOMPARE(f.power.count("activity"), access ? 0 : due + 1);
        QVERIFY(qAbs(*f.engine->nextActionDate() - (f.clock.t + 30)) < 1e-6);
    }
}

// With no idle reading smart mode cannot wait for a threshold, so it takes both locks at the
// start, and a further tick neither drops nor renews them.
void TestSessionTick::unknownIdleSmartHoldsAtOnce() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::smart);
    f.idle.idle = std::nullopt;
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->smartEngaged());
    QCOMPARE(f.power.heldTypeNames(),
             (QStringList{"PreventUserIdleSystemSleep", "PreventUserIdleDisplaySleep"}));
    QVERIFY(!f.engine->nextActionDate());
    f.tickAfter(1);
    QVERIFY(f.engine->smartEngaged());
    QCOMPARE(f.power.count("create"), 2);
    // Once a source answers again, smart mode follows it.
    f.idle.idle = 3.0;
    f.tickAfter(1);
    QVERIFY(!f.engine->smartEngaged());
    QVERIFY(f.power.held.isEmpty());
}

void TestSessionTick::jigglerNudgesWhileTypingWhenNotOnlyIdle() {
    EngineFixture f;
    f.access.preflight = true;
    f.permissions->refresh();
    f.settings->setOnlyWhenIdle(false);
    f.settings->setMoveDistance(3);
    f.engine->start(Trigger::manual);
    // Ninety seconds cover the due times at 30, 60 and 90 s, hence three nudges.
    for (int i = 0; i < 90; ++i)
        f.tickAfter(1);
    QCOMPARE(f.pointer.posts.size(), 3);
    QCOMPARE(f.pointer.posts.first(), QPointF(503, 503));
    // With the idle condition off, the idle source is not asked even once.
    QCOMPARE(f.idle.queries, 0);
}

// Without pointer access the session stays active and declares user activity instead: at the
// start, at 30 s and at 60 s, which makes three.
void TestSessionTick::jigglerWithoutAccessFallsBack() {
    EngineFixture f;
    f.settings->setOnlyWhenIdle(false);
    f.engine->start(Trigger::schedule);
    for (int i = 0; i < 60; ++i)
        f.tickAfter(1);
    QVERIFY(f.engine->state().isActive());
    QVERIFY(f.pointer.posts.isEmpty());
    // At the start, so that a desktop that hears none is found out at once, then when due.
    QCOMPARE(f.power.count("activity"), 3);
    // Compares whole lines, so any change to the wording of this message breaks the count.
    QCOMPARE(log.count(QStringLiteral("no access: postEvent=false ax=false; using fallback")), 2);
    // Stopping lets go of whatever the platform holds for the declared activity.
    f.engine->stop(Session::StopReason::manual);
    QCOMPARE(f.power.count("release"), 1);
}

// Uses the fallback at the start and at 30 s. After access appears, the due time at 60 s moves the
// pointer instead, so the activity count stays at 2.
void TestSessionTick::jigglerAccessArrivesLater() {
    EngineFixture f;
    f.settings->setOnlyWhenIdle(false);
    f.engine->start(Trigger::schedule);
    for (int i = 0; i < 30; ++i)
        f.tickAfter(1);
    QCOMPARE(f.power.count("activity"), 2);
    // Granted without the tracker noticing: the tick checks for itself.
    f.access.trusted = true;
    for (int i = 0; i < 30; ++i)
        f.tickAfter(1);
    QCOMPARE(f.pointer.posts.size(), 1);
    QCOMPARE(f.power.count("activity"), 2);
}

// The session starts on mains, so the change of supply is what pauses it. Going back to mains
// resumes it and takes the lock again without any user action.
void TestSessionTick::pauseOnBattery() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    f.setBattery(90, false);
    f.engine->start(Trigger::manual);
    f.setBattery(89, true);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::battery));
    QVERIFY(f.power.held.isEmpty());
    f.setBattery(89, false);
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.power.held.size(), 1);
}

// A battery change must not replace the reason of a pause the user made. If it did, the return to
// mains would resume a session the user had paused.
void TestSessionTick::userPauseSurvivesPowerChanges() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    f.engine->start(Trigger::manual);
    f.engine->togglePause();
    f.setBattery(70, true);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
    f.setBattery(70, false);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
}

// The limit in force is 20% and includes that value: 20 stops, 21 does not. A paused session is
// stopped too, and on mains even 3% leaves the session alone.
void TestSessionTick::lowBatteryStops_data() {
    QTest::addColumn<bool>("pausedFirst");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("onBattery");
    QTest::addColumn<bool>("stops");
    QTest::newRow("active, 18% on battery") << false << 18 << true << true;
    QTest::newRow("paused, 18% on battery") << true << 18 << true << true;
    QTest::newRow("active, 20% on battery") << false << 20 << true << true;
    QTest::newRow("active, 21% on battery") << false << 21 << true << false;
    QTest::newRow("active, 3% on mains") << false << 3 << false << false;
}

void TestSessionTick::lowBatteryStops() {
    QFETCH(bool, pausedFirst);
    QFETCH(int, percent);
    QFETCH(bool, onBattery);
    QFETCH(bool, stops);
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setStopOnLowBattery(true);
    // Starts on mains at 60%, so only the later battery change can stop the session.
    f.setBattery(60, false);
    f.engine->start(Trigger::manual);
    if (pausedFirst)
        f.engine->togglePause();
    // Drops the notification of the start, so that the list compared below holds the stop message
    // alone.
    f.notifier.posted.clear();
    f.setBattery(percent, onBattery);
    QCOMPARE(f.engine->state().isInactive(), stops);
    if (stops) {
        QCOMPARE(f.notifier.posted,
                 (QList<FakeNotifications::Posted>{
                     {"Tovani stopped",
                      QStringLiteral("Battery at %1% is below your limit.").arg(percent)}}));
        QVERIFY(f.power.held.isEmpty());
    }
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSessionTick)
#include "tst_sessiontick.moc"
