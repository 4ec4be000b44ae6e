// The engine without a watcher: it wakes only when something is due, counts awake time on the
// monotonic clock, and shows the right figures the moment somebody looks.
#include "enginefixture.h"
#include "sessionstatus.h"

#include <QTest>

using State = Session::State;
using PauseReason = Session::PauseReason;
using Trigger = Session::StartTrigger;

namespace {
// Nobody watches the seconds; pointer access granted.
struct Unwatched : EngineFixture {
    // The second argument turns the fixture's own watcher off, which puts the engine on the
    // tickless path. The base has built the permission tracker before this body runs, so it has to
    // be refreshed to notice the access granted here.
    Unwatched()
        : EngineFixture(true, false) {
        access.preflight = true;
        permissions->refresh();
    }
};
} // namespace

// In these tests live() lets awake time pass and returns how many times the engine woke, so an
// expected 0 proves that nothing ran in that stretch. Wake-ups are compared with the monotonic
// clock.mono, dates shown to the user with the wall clock clock.t.
class TestSessionTickless : public QObject {
    Q_OBJECT

private slots:
    void keepAwakeWithoutLimitNeverWakes();
    void limitIsOneWakeUp_data();
    void limitIsOneWakeUp();
    void sleepAndClockChangesDoNotCount_data();
    void sleepAndClockChangesDoNotCount();
    void pausesAreNotCounted();
    void newLengthCountsFromNow();
    void stallRuleOnlyWhileTicking_data();
    void stallRuleOnlyWhileTicking();
    void jigglerWakesAtEachDueTime_data();
    void jigglerWakesAtEachDueTime();
    void smartWakesAtTheThreshold();
    void smartFollowsIdleAlarms();
    void watcherSeesTheRightFiguresAtOnce_data();
    void watcherSeesTheRightFiguresAtOnce();
    void watchersAreCounted();
    void watchOutlivesTheEngine();
    void bothPathsAgree_data();
    void bothPathsAgree();
};

// With neither a limit nor a due action there is nothing to wake for, so eight hours pass with no
// timer and no wake-up while the lock stays held.
void TestSessionTickless::keepAwakeWithoutLimitNeverWakes() {
    Unwatched f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::indefinite);
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->state().isActive());
    QVERIFY(!f.engine->hasTimer());
    QVERIFY(!f.engine->nextWakeUp());
    QCOMPARE(f.live(8 * 3600), 0);
    QCOMPARE(f.power.heldTypeNames(), QStringList{"PreventUserIdleSystemSleep"});
    // Nothing has counted the time so far; the stop has to add all 28800 s at once, without the
    // cap that ticks have.
    f.engine->stop(Session::StopReason::manual);
    QCOMPARE(f.engine->activeElapsed(), 8.0 * 3600);
}

void TestSessionTickless::limitIsOneWakeUp_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("keepAwake") << int(OperatingMode::keepAwake);
    QTest::newRow("displayAwake") << int(OperatingMode::displayAwake);
}

// The wake-up is planned at the start, 900 s ahead. One second before it nothing has run, and that
// single wake-up ends the session, releases the lock and leaves no further wake-up set.
void TestSessionTickless::limitIsOneWakeUp() {
    QFETCH(int, mode);
    Unwatched f;
    f.settings->setMode(OperatingMode::Value(mode));
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::manual);
    QCOMPARE(*f.engine->nextWakeUp(), f.clock.mono + 900);
    QCOMPARE(f.live(899), 0);
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.live(1), 1);
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(!f.engine->nextWakeUp());
    QVERIFY(qAbs(f.engine->activeElapsed() - 900) < 1e-6);
    QCOMPARE(f.titles(), (QStringList{"Tovani is on", "Session complete"}));
}

// The wall step moves the wall clock only. The same figure therefore stands for a sleep, during
// which no awake time passes, and for a clock that somebody set.
void TestSessionTickless::sleepAndClockChangesDoNotCount_data() {
    QTest::addColumn<bool>("announced"); // the desktop said it sleeps
    QTest::addColumn<double>("wallStep");
    QTest::newRow("announced sleep") << true << 7200.0;
    QTest::newRow("unannounced sleep") << false << 7200.0;
    QTest::newRow("wall clock set back") << false << -3600.0;
    QTest::newRow("wall clock set ahead") << false << 86400.0;
}

// Awake time is 300 + 599 + 1 = 900 s in every row, so the session must end at the last second
// whatever the wall clock did in between.
void TestSessionTickless::sleepAndClockChangesDoNotCount() {
    QFETCH(bool, announced);
    QFETCH(double, wallStep);
    Unwatched f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::manual);
    f.live(300);
    // The notice comes before the clock jumps and the wake after it, as on a real computer; the
    // session must be active again right after the wake.
    if (announced)
        f.system->handleWillSleep();
    f.clock.sleep(wallStep);
    if (announced) {
        f.system->handleDidWake();
        QVERIFY(f.engine->state().isActive());
    }
    f.live(599);
    QVERIFY(f.engine->state().isActive());
    f.live(1);
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(qAbs(f.engine->activeElapsed() - 900) < 1e-6);
}

// Counts 100 s before the user's pause, 50 s before the lock and 25 s after the unlock, 175 s in
// all. The 500 s paused and the 1000 s locked are left out.
void TestSessionTickless::pausesAreNotCounted() {
    Unwatched f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.engine->start(Trigger::manual);
    f.live(100);
    f.engine->togglePause();
    // Pausing counts the stretch that ends there, so the figure is right without a watcher.
    QCOMPARE(f.engine->activeElapsed(), 100.0);
    f.live(500);
    f.engine->togglePause();
    f.live(50);
    f.system->handleLock();
    f.live(1000);
    f.system->handleUnlock();
    f.live(25);
    // The last 25 s have not been counted yet; the new watcher makes the engine look at the clock.
    auto watch = f.engine->watchSeconds();
    QCOMPARE(f.engine->activeElapsed(), 175.0);
}

// Forty minutes into an hour, thirty minutes more: the limit is 1800 + 2400 seconds, although
// nothing looked at the clock during those forty minutes.
void TestSessionTickless::newLengthCountsFromNow() {
    Unwatched f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::hour1);
    f.engine->start(Trigger::manual);
    f.live(2400);
    f.settings->setSessionPreset(SessionPreset::minutes30);
    // Settings reactions are queued, so the new limit is not there until they have run.
    f.settle();
    QCOMPARE(*f.engine->sessionLimit(), 4200.0);
    // The wake-up has to move along with the limit: 4200 - 2400 leaves 1800 s, so nothing may run
    // in the first 1799, not even at the old limit of 3600 s.
    QCOMPARE(f.live(1799), 0);
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.live(1), 1);
    QVERIFY(f.engine->state().isInactive());
}

void TestSessionTickless::stallRuleOnlyWhileTicking_data() {
    QTest::addColumn<bool>("watched");
    QTest::addColumn<double>("added");
    // A tick 12 s late is a stalled process; a wake-up after 12 s is the plan.
    QTest::newRow("ticking") << true << 5.0;
    QTest::newRow("tickless") << false << 12.0;
}

void TestSessionTickless::stallRuleOnlyWhileTicking() {
    QFETCH(bool, watched);
    QFETCH(double, added);
    EngineFixture f(true, watched);
    f.settings->setMode(OperatingMode::keepAwake);
    f.engine->start(Trigger::manual);
    f.clock.advance(12);
    // Called directly, because live() wakes the engine only when something is due. The same 12 s
    // count as 5 on a tick and in full on a wake-up.
    watched ? f.engine->tick() : f.engine->wakeUp();
    QCOMPARE(f.engine->activeElapsed(), added);
}

void TestSessionTickless::jigglerWakesAtEachDueTime_data() {
    QTest::addColumn<bool>("onlyWhenIdle");
    QTest::addColumn<int>("idleQueries");
    QTest::newRow("always") << false << 0;
    QTest::newRow("only when idle: read at the due times only") << true << 3;
}

// The two stretches add up to 90 s, with due times at 30, 60 and 90 s. An idle time of 600 s is
// far beyond the interval, so both rows nudge three times and differ only in how often the idle
// time is read.
void TestSessionTickless::jigglerWakesAtEachDueTime() {
    QFETCH(bool, onlyWhenIdle);
    QFETCH(int, idleQueries);
    Unwatched f;
    f.settings->setMode(OperatingMode::jiggler);
    f.settings->setIntervalSeconds(30);
    f.settings->setOnlyWhenIdle(onlyWhenIdle);
    f.idle.idle = 600;
    f.engine->start(Trigger::manual);
    QCOMPARE(f.live(29), 0);
    QCOMPARE(f.live(61), 3);
    QCOMPARE(f.pointer.posts.size(), 3);
    QCOMPARE(f.idle.queries, idleQueries);
    QVERIFY(qAbs(*f.engine->nextActionDate() - (f.clock.t + 30)) < 1e-6);
}

void TestSessionTickless::smartWakesAtTheThreshold() {
    Unwatched f;
    f.settings->setMode(OperatingMode::smart);
    f.settings->setSmartIdleThreshold(120);
    f.idle.idle = 100;
    f.engine->start(Trigger::manual);
    QVERIFY(!f.engine->smartEngaged());
    // Idle for 100 s of 120 leaves 20 s, the earliest moment at which the threshold could be
    // reached.
    QCOMPARE(*f.engine->nextWakeUp(), f.clock.mono + 20);
    // The user typed meanwhile: the next look is a full threshold later.
    f.idle.idle = 0;
    QCOMPARE(f.live(20), 1);
    QVERIFY(!f.engine->smartEngaged());
    QCOMPARE(*f.engine->nextWakeUp(), f.clock.mono + 120);
    f.idle.idle = 120;
    // This time the user stayed away, so the one planned look finds the threshold reached and
    // takes both locks.
    QCOMPARE(f.live(120), 1);
    QVERIFY(f.engine->smartEngaged());
    QCOMPARE(f.power.held.size(), 2);
    // Held: a look each second finds the user's return.
    f.idle.idle = 0.5;
    QCOMPARE(f.live(1), 1);
    QVERIFY(!f.engine->smartEngaged());
    QVERIFY(f.power.held.isEmpty());
}

// Where the desktop raises idle alarms smart mode never polls: it engages when the idle alarm
// comes and lets go when the user-active one does.
void TestSessionTickless::smartFollowsIdleAlarms() {
    Unwatched f;
    // Set before the session starts, so that the start already asks for an alarm.
    f.idle.raisesAlarms = true;
    // Without a limit, each wake-up seen below can come from smart mode only.
    f.settings->setSessionPreset(SessionPreset::indefinite);
    f.settings->setMode(OperatingMode::smart);
    f.settings->setSmartIdleThreshold(120);
    f.idle.idle = 30;
    f.engine->start(Trigger::manual);
    QCOMPARE(f.idle.alarmThreshold, std::optional(120.0));
    // The alarm comes first; a look at the engaging moment stays as a backstop.
    QCOMPARE(*f.engine->nextWakeUp(), f.clock.mono + 90);
    // An alarm is only a reason to look: the engine reads the idle time itself, and at 119.9 s of
    // 120 it must not engage.
    f.idle.idle = 119.9;
    f.idle.raise();
    QVERIFY(!f.engine->smartEngaged());
    f.clock.advance(0.1);
    f.idle.idle = 120;
    f.idle.raise();
    QVERIFY(f.engine->smartEngaged());
    QCOMPARE(f.power.held.size(), 2);
    // While the locks are held the alarm will report the user's return, so the look each second is
    // not needed and a whole hour passes without a wake-up.
    QVERIFY(!f.engine->nextWakeUp());
    QCOMPARE(f.live(3600), 0);
    f.idle.idle = 0.2;
    f.idle.raise();
    QVERIFY(!f.engine->smartEngaged());
    QVERIFY(f.power.held.isEmpty());
    // A new threshold is a new alarm; leaving smart mode clears it.
    f.settings->setSmartIdleThreshold(300);
    f.settle();
    QCOMPARE(f.idle.alarmThreshold, std::optional(300.0));
    f.settings->setMode(OperatingMode::keepAwake);
    f.settle();
    // Both the threshold and the callback must be gone, or an alarm could still reach a session
    // that no longer uses idle time.
    QVERIFY(!f.idle.alarmThreshold);
    QVERIFY(!f.idle.alarm);
}

void TestSessionTickless::watcherSeesTheRightFiguresAtOnce_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("keepAwake") << int(OperatingMode::keepAwake) << "Assertion"
                               << "Held";
    // Started at 0, nudged at 30, 60 and 90; 100 s in the next is 20 s away.
    QTest::newRow("jiggler") << int(OperatingMode::jiggler) << "Next move"
                             << "0:20";
    // Idle 40 s of 120 at the start; 100 s later the user typed 10 s ago.
    QTest::newRow("smart") << int(OperatingMode::smart) << "Engages in"
                           << "1:50";
}

// The figures after 100 s must be right although the last wake-up was earlier. In smart mode that
// was at 80 s with an idle time of 40 s, which planned the next look for 160 s, one minute away.
// The watcher has to read the idle time again: 10 s of 120 leaves 1:50.
void TestSessionTickless::watcherSeesTheRightFiguresAtOnce() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, value);
    Unwatched f;
    SessionStatus status(*f.engine, *f.settings);
    f.settings->setMode(OperatingMode::Value(mode));
    f.settings->setIntervalSeconds(30);
    f.settings->setSmartIdleThreshold(120);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.idle.idle = 40;
    f.engine->start(Trigger::manual);
    f.live(90);
    f.idle.idle = 10;
    f.live(10);
    // Makes sure the engine's own figure is still behind, so that the right one below can only
    // come from the watcher's arrival.
    QVERIFY(f.engine->elapsedDisplay() != QStringLiteral("1:40"));

    // Connected only now, so that changes made by the start and the wake-ups are not counted. The
    // signal must come during watchSeconds() itself, since no events are processed here.
    int changes = 0;
    connect(&status, &SessionStatus::changed, this, [&] { ++changes; });
    auto watch = f.engine->watchSeconds();
    QVERIFY(changes > 0);
    QCOMPARE(status.elapsedDisplay(), QStringLiteral("1:40"));
    // Fifteen minutes less 100 s is 800 s.
    QCOMPARE(status.remainingText(), QStringLiteral("13:20"));
    QCOMPARE(status.nextActionTitle(), title);
    QCOMPARE(status.nextActionValue(), value);
    QCOMPARE(f.engine->now(), f.clock.t);
    // A watcher replaces the planned wake-up with the one-second timer; the two are not set
    // together.
    QVERIFY(f.engine->hasTimer());
    QVERIFY(!f.engine->nextWakeUp());
}

// The timer needs both a session and at least one watcher. The hour's limit gives the engine
// something to wake for once the last watcher has gone.
void TestSessionTickless::watchersAreCounted() {
    Unwatched f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::hour1);
    // Watching without a session costs nothing.
    auto first = f.engine->watchSeconds();
    QVERIFY(!f.engine->hasTimer());
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->hasTimer());
    QVERIFY(!f.engine->nextWakeUp());
    {
        auto second = f.engine->watchSeconds();
        // Moving hands the registration over: the source stops watching and the count stays at 2,
        // for the first and the moved one. The end of the block then gives one back.
        auto moved = std::move(second);
        QVERIFY(!second.isWatching());
        QCOMPARE(f.engine->secondsWatchers(), 2);
    }
    QCOMPARE(f.engine->secondsWatchers(), 1);
    QVERIFY(f.engine->hasTimer());
    first.release();
    // A second release must do nothing; if it counted down again, it would take away another
    // watcher's place.
    first.release();
    QCOMPARE(f.engine->secondsWatchers(), 0);
    QVERIFY(!f.engine->hasTimer());
    // With no watcher left the running session goes back to a planned wake-up for its limit.
    QVERIFY(f.engine->nextWakeUp());
    f.engine->stop(Session::StopReason::manual);
    QVERIFY(!f.engine->nextWakeUp());
}

// A window may close after the engine has gone, so releasing then must not reach for the engine.
void TestSessionTickless::watchOutlivesTheEngine() {
    Unwatched f;
    auto watch = f.engine->watchSeconds();
    f.engine.reset();
    watch.release();
    QVERIFY(!watch.isWatching());
}

void TestSessionTickless::bothPathsAgree_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("keepAwake") << int(OperatingMode::keepAwake);
    QTest::newRow("jiggler") << int(OperatingMode::jiggler);
    QTest::newRow("smart") << int(OperatingMode::smart);
}

// The same hour lived ticking and tickless, with pauses, sleep and a user who comes and goes:
// the same notifications, nudges and locks, and active time to the second.
void TestSessionTickless::bothPathsAgree() {
    QFETCH(int, mode);
    // Takes the other path, with a watcher from the beginning. Access is granted by hand below, as
    // Unwatched does for itself, so that the jiggler nudges in both.
    EngineFixture ticking(true, true);
    Unwatched tickless;
    ticking.access.preflight = true;
    ticking.permissions->refresh();
    // The cast gives both pointers one type, which the braced list needs.
    for (EngineFixture* f : {&ticking, static_cast<EngineFixture*>(&tickless)}) {
        f->settings->setMode(OperatingMode::Value(mode));
        f->settings->setIntervalSeconds(30);
        f->settings->setSmartIdleThreshold(60);
        f->settings->setOnlyWhenIdle(false);
        f->settings->setCustomDurationMinutes(40);
        f->settings->setSessionPreset(SessionPreset::custom);
        // Lets the queued reactions run before the start, so both sessions begin with the full 40
        // minutes and not with a change made midway.
        f->settle();
        f->engine->start(Trigger::manual);
    }
    // Active for 700 s, paused until 1300, then active again: the limit of 2400 s is reached at
    // second 3000. The last ten minutes compare two sessions that have ended.
    for (int second = 1; second <= 3600; ++second) {
        // Each fixture has its own clock and goes through the whole second before they are
        // compared. Smart mode sees 60 s of idle time at second 660 and engages, 40 s before the
        // pause at 700.
        for (EngineFixture* f : {&ticking, static_cast<EngineFixture*>(&tickless)}) {
            // The user works for the first ten minutes of every twenty.
            f->idle.idle = (second / 600) % 2 == 0 ? 0.0 : double(second % 600);
            if (f == &ticking)
                f->tickAfter(1);
            else
                f->live(1);
            if (second == 700 || second == 1300)
                f->engine->togglePause();
            if (second == 1500)
                f->system->handleWillSleep();
            // An hour of wall time between the two notices, which neither path may count as
            // active.
            if (second == 1500)
                f->clock.sleep(3600);
            if (second == 1500)
                f->system->handleDidWake();
        }
        // Compared after every second, so a lock or nudge that comes late on one path shows up
        // even if the totals agree in the end.
        QCOMPARE(tickless.engine->state(), ticking.engine->state());
        QCOMPARE(tickless.power.heldTypeNames(), ticking.power.heldTypeNames());
        QCOMPARE(tickless.pointer.posts.size(), ticking.pointer.posts.size());
    }
    QCOMPARE(tickless.titles(), ticking.titles());
    // The paths may differ by less than a second from each other, but the ticking one must end on
    // the limit itself.
    QVERIFY(qAbs(tickless.engine->activeElapsed() - ticking.engine->activeElapsed()) < 1.0);
    QVERIFY(qAbs(ticking.engine->activeElapsed() - 2400) < 1e-6);
}

// Needs no display either, as the idle time, the pointer and the locks all come from the fixture.
QTEST_GUILESS_MAIN(TestSessionTickless)
#include "tst_sessiontickless.moc"
