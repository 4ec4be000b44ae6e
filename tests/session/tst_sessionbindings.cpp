/*
 * Checks how a running session reacts when settings, battery, screen lock or sleep change around
 * it, using a fake power platform and an injected clock. Setting changes are queued, so a test
 * changes a setting, calls EngineFixture::settle() to run the reactions, and then reads the
 * engine's state, its next action date and the assertions held. Lock and sleep events act within
 * the call and are checked at once. Every test gets its session from startActive, which leaves the
 * list of power calls empty, so calls seen later belong to the change under test.
 */
#include "enginefixture.h"

#include <QTest>

using State = Session::State;
using PauseReason = Session::PauseReason;
using Trigger = Session::StartTrigger;
using Event = SystemStateMonitor::Event;
using Call = FakePowerPlatform::Call;

namespace {
// The names macOS gives its power assertions for keeping the system and the display awake. The
// fake platform records its calls under them.
const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");

// An active session in `mode`, with every reaction to the setup already run.
void startActive(EngineFixture& f, OperatingMode::Value mode) {
    // The order matters. The permission is granted before it is read again, and the mode's queued
    // reaction runs before the start, so that it cannot reach the active session later. The calls
    // are cleared last because starting creates assertions of its own.
    f.access.preflight = true;
    f.permissions->refresh();
    f.settings->setMode(mode);
    EngineFixture::settle();
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->state().isActive());
    f.power.calls.clear();
}

// The recorded calls in order, as short texts such as "create system". A type other than the
// system one is shown as display.
QStringList ops(const FakePowerPlatform& power) {
    QStringList list;
    for (const Call& c : power.calls)
        list << c.op +
                    (c.type == systemType ? QStringLiteral(" system") : QStringLiteral(" display"));
    return list;
}
} // namespace

class TestSessionBindings : public QObject {
    Q_OBJECT

private slots:
    // Delivery rules of the settings subscriptions.
    void buildingDeliversNothing();
    // The setter returns before any reaction has run.
    void deliveredOnALaterTurn();
    void consecutiveDuplicatesDropped();
    void reactionReadsTheStoredValue();
    // One row per setting.
    void modeSwitch_data();
    void modeSwitch();
    void modeSwitchWhilePaused();
    void intervalReschedulesFromNow();
    void smartThresholdReevaluates_data();
    void smartThresholdReevaluates();
    void presetAndCustomDuration();
    void pauseOnBatteryToggled();
    void lowBatterySettingsStop_data();
    void lowBatterySettingsStop();
    // The monitors.
    void batteryCallback();
    void lockAndUnlock();
    void lockKeepsAUserPause();
    void sleepAndWake_data();
    void sleepAndWake();
    void nothingAfterTheEngineIsGone();
};

void TestSessionBindings::buildingDeliversNothing() {
    EngineFixture f;
    startActive(f, OperatingMode::jiggler);
    // Taken before the clock moves. Had the interval been delivered as an initial value, the nudge
    // would be rescheduled from the later time and fall 7 s after this one.
    const auto due = f.engine->nextActionDate();
    f.clock.advance(7);
    EngineFixture::settle();
    // Neither a re-engage nor a rescheduled nudge: no initial value was delivered.
    QCOMPARE(f.engine->nextActionDate(), due);
    QVERIFY(f.power.calls.isEmpty());
}

void TestSessionBindings::deliveredOnALaterTurn() {
    EngineFixture f;
    startActive(f, OperatingMode::keepAwake);
    f.settings->setMode(OperatingMode::displayAwake);
    // Still inside the same turn: the mode is stored, but the engine has not heard of it.
    QVERIFY(f.power.calls.isEmpty());
    EngineFixture::settle();
    QCOMPARE(f.power.heldTypeNames(), (QStringList{systemType, displayType}));
}

void TestSessionBindings::consecutiveDuplicatesDropped() {
    EngineFixture f;
    startActive(f, OperatingMode::jiggler);
    // The first change is delivered even when it equals the value at subscription.
    f.clock.advance(3);
    f.settings->setIntervalSeconds(f.settings->intervalSeconds());
    EngineFixture::settle();
    // The interval is 30 s, and its delivery restarts the wait from now.
    QCOMPARE(f.engine->nextActionDate(), std::optional(f.clock.t + 30));

    // The same 30 again is dropped, so the nudge keeps the time it was given 4 s ago and is now 26
    // s away.
    f.clock.advance(4);
    f.settings->setIntervalSeconds(30);
    EngineFixture::settle();
    QCOMPARE(f.engine->nextActionDate(), std::optional(f.clock.t - 4 + 30));

    // Only neighbours are compared. 45 differs from 30 and the second 30 differs from 45, so both
    // are delivered although the value ends where it began, and the wait restarts from now.
    f.settings->setIntervalSeconds(45);
    f.settings->setIntervalSeconds(30);
    EngineFixture::settle();
    QCOMPARE(f.engine->nextActionDate(), std::optional(f.clock.t + 30));
}

void TestSessionBindings::reactionReadsTheStoredValue() {
    EngineFixture f;
    startActive(f, OperatingMode::jiggler);
    // Out of range: announced as given, stored clamped to an hour.
    f.settings->setIntervalSeconds(100000);
    // Both changes are queued before either reaction runs. A reaction that used the announced
    // value would hold the display assertion for a while; reading the setting gives keepAwake both
    // times.
    f.settings->setMode(OperatingMode::displayAwake);
    f.settings->setMode(OperatingMode::keepAwake);
    EngineFixture::settle();
    QCOMPARE(f.settings->intervalSeconds(), 3600);
    // Both mode reactions ran, each reading keepAwake.
    QCOMPARE(f.power.heldTypeNames(), QStringList{systemType});
    // keepAwake schedules no nudge, so the interval's reaction leaves no date behind either.
    QVERIFY(!f.engine->nextActionDate());
}

// A switch releases everything the old mode held and then creates what the new one needs, even
// when both need the system assertion. Only the jiggler has a next action date.
void TestSessionBindings::modeSwitch_data() {
    QTest::addColumn<OperatingMode::Value>("from");
    QTest::addColumn<OperatingMode::Value>("to");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("nudgeDue");
    QTest::newRow("keepAwake to displayAwake")
        << OperatingMode::keepAwake << OperatingMode::displayAwake
        << QStringList{"release system", "create system", "create display"} << false;
    QTest::newRow("displayAwake to jiggler")
        << OperatingMode::displayAwake << OperatingMode::jiggler
        << QStringList{"release system", "release display"} << true;
    // The jiggler holds no assertions, so there is nothing to release first.
    QTest::newRow("jiggler to keepAwake") << OperatingMode::jiggler << OperatingMode::keepAwake
                                          << QStringList{"create system"} << false;
}

void TestSessionBindings::modeSwitch() {
    QFETCH(OperatingMode::Value, from);
    QFETCH(OperatingMode::Value, to);
    QFETCH(QStringList, calls);
    QFETCH(bool, nudgeDue);
    EngineFixture f;
    startActive(f, from);
    // Time passes between start and switch, so the nudge date below shows that the wait counts
    // from the switch and not from the start.
    f.clock.advance(12);
    f.settings->setMode(to);
    EngineFixture::settle();
    QCOMPARE(ops(f.power), calls);
    QCOMPARE(f.engine->nextActionDate(),
             nudgeDue ? std::optional(f.clock.t + f.settings->intervalSeconds()) : std::nullopt);
}

void TestSessionBindings::modeSwitchWhilePaused() {
    EngineFixture f;
    startActive(f, OperatingMode::keepAwake);
    f.engine->togglePause();
    // Drops the release that the pause itself caused, so the list stays empty unless the mode
    // change acts.
    f.power.calls.clear();
    f.settings->setMode(OperatingMode::displayAwake);
    EngineFixture::settle();
    QVERIFY(f.power.calls.isEmpty());
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
    // The mode changed during the pause takes effect now: resuming creates the assertions of
    // displayAwake, not those held before the pause.
    f.engine->togglePause();
    QCOMPARE(f.power.heldTypeNames(), (QStringList{systemType, displayType}));
}

void TestSessionBindings::intervalReschedulesFromNow() {
    EngineFixture f;
    startActive(f, OperatingMode::jiggler);
    for (int i = 0; i < 25; ++i)
        f.tickAfter(1); // the nudge is due in 5 s
    // 25 s of the old 30 have passed. The new wait is a full 60 s from now; counted from the last
    // start of the wait it would be only 35.
    f.settings->setIntervalSeconds(60);
    EngineFixture::settle();
    QCOMPARE(f.engine->nextActionDate(), std::optional(f.clock.t + 60));

    // Paused, or in another mode: nothing.
    f.engine->togglePause();
    f.settings->setIntervalSeconds(90);
    EngineFixture::settle();
    QVERIFY(!f.engine->nextActionDate());
    f.engine->togglePause();
    f.settings->setMode(OperatingMode::keepAwake);
    EngineFixture::settle();
    f.settings->setIntervalSeconds(120);
    EngineFixture::settle();
    QVERIFY(!f.engine->nextActionDate());
}

// With the user idle for 200 s, a threshold of 180 is met and one of 300 is not. Changing it first
// releases what is held and then decides afresh, which is why the first row shows releases
// followed by creates although the session stays engaged.
void TestSessionBindings::smartThresholdReevaluates_data() {
    QTest::addColumn<double>("idle");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("engaged");
    QTest::newRow("still idle long enough")
        << 200.0 << qint64(180)
        << QStringList{"release system", "release display", "create system", "create display"}
        << true;
    QTest::newRow("now short of the threshold")
        << 200.0 << qint64(300) << QStringList{"release system", "release display"} << false;
}

void TestSessionBindings::smartThresholdReevaluates() {
    QFETCH(double, idle);
    QFETCH(qint64, threshold);
    QFETCH(QStringList, calls);
    QFETCH(bool, engaged);
    EngineFixture f;
    // Set before the start, so that smart mode engages at once.
    f.idle.idle = idle;
    startActive(f, OperatingMode::smart);
    QVERIFY(f.engine->smartEngaged());
    f.settings->setSmartIdleThreshold(threshold);
    EngineFixture::settle();
    QCOMPARE(ops(f.power), calls);
    QCOMPARE(f.engine->smartEngaged(), engaged);
    // When not engaged, the next look falls at the moment the threshold could first be reached:
    // 300 - 200 = 100 s from now. When engaged there is no date.
    QCOMPARE(f.engine->nextActionDate(),
             engaged ? std::nullopt : std::optional(f.clock.t + (threshold - idle)));

    // Outside smart mode the threshold is not looked at.
    f.settings->setMode(OperatingMode::keepAwake);
    EngineFixture::settle();
    f.power.calls.clear();
    // The idle time of 200 s is well past 30, so in smart mode this would have caused calls.
    f.settings->setSmartIdleThreshold(30);
    EngineFixture::settle();
    QVERIFY(f.power.calls.isEmpty());
}

void TestSessionBindings::presetAndCustomDuration() {
    EngineFixture f;
    f.settings->setSessionPreset(SessionPreset::hour1);
    EngineFixture::settle();
    QVERIFY(!f.engine->sessionLimit()); // no session: nothing to apply
    startActive(f, OperatingMode::keepAwake);
    // Lets 100 s of the session go by, so that a limit counted from now can be told from one
    // counted from the start.
    for (int i = 0; i < 100; ++i)
        f.tickAfter(1);

    f.settings->setCustomDurationMinutes(10); // preset is not custom
    EngineFixture::settle();
    QCOMPARE(f.engine->sessionLimit(), std::optional(3600.0));

    // The limit is measured from the start of the session, while a chosen duration runs from the
    // moment of the choice. Ten minutes chosen after 100 s therefore give 600 + 100 = 700, and
    // twenty give 1300.
    f.settings->setSessionPreset(SessionPreset::custom);
    EngineFixture::settle();
    QCOMPARE(f.engine->sessionLimit(), std::optional(600.0 + 100.0));
    f.settings->setCustomDurationMinutes(20);
    EngineFixture::settle();
    QCOMPARE(f.engine->sessionLimit(), std::optional(1200.0 + 100.0));

    // An indefinite session has no limit at all, so the one set before is removed.
    f.settings->setSessionPreset(SessionPreset::indefinite);
    EngineFixture::settle();
    QVERIFY(!f.engine->sessionLimit());
}

void TestSessionBindings::pauseOnBatteryToggled() {
    EngineFixture f;
    // Already on battery before the start, which is allowed while the setting is off. Turning it
    // on must pause the session without waiting for a new battery report.
    f.setBattery(80, true);
    startActive(f, OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    EngineFixture::settle();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::battery));
    QVERIFY(f.power.held.isEmpty());
    // Turning the setting off lifts the pause it caused and takes the assertion again, with no
    // action by the user.
    f.settings->setPauseOnBattery(false);
    EngineFixture::settle();
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.power.heldTypeNames(), QStringList{systemType});
}

// The battery stands at 25% in every row. A limit equal to the charge already stops the session,
// so 25 stops it and 24 does not.
void TestSessionBindings::lowBatterySettingsStop_data() {
    QTest::addColumn<bool>("switchOn"); // else raise the threshold
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<bool>("stops");
    QTest::newRow("turned on at 25% with 30% limit") << true << qint64(30) << true;
    QTest::newRow("turned on at 25% with 20% limit") << true << qint64(20) << false;
    QTest::newRow("limit raised to 25%") << false << qint64(25) << true;
    QTest::newRow("limit raised to 24%") << false << qint64(24) << false;
}

void TestSessionBindings::lowBatterySettingsStop() {
    QFETCH(bool, switchOn);
    QFETCH(qint64, threshold);
    QFETCH(bool, stops);
    EngineFixture f;
    f.setBattery(25, true);
    // Neither setup may stop the session early: either the rule is off, or it is on with a limit
    // of 10, below the charge of 25.
    f.settings->setStopOnLowBattery(!switchOn);
    f.settings->setLowBatteryThreshold(switchOn ? threshold : 10);
    startActive(f, OperatingMode::keepAwake);
    // Only notices posted after the start are to be compared.
    f.notifier.posted.clear();
    if (switchOn)
        f.settings->setStopOnLowBattery(true);
    else
        f.settings->setLowBatteryThreshold(threshold);
    EngineFixture::settle();
    QCOMPARE(f.engine->state().isInactive(), stops);
    QCOMPARE(f.titles(), stops ? QStringList{"Tovani stopped"} : QStringList{});
}

void TestSessionBindings::batteryCallback() {
    EngineFixture f;
    f.settings->setPauseOnBattery(true);
    f.settings->setStopOnLowBattery(true);
    f.setBattery(60, false);
    startActive(f, OperatingMode::keepAwake);
    // Through the platform's change notification, as in the running program.
    f.powerSource.setBattery(60, true);
    f.powerSource.changed();
    EngineFixture::settle();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::battery));
    f.powerSource.setBattery(60, false);
    f.powerSource.changed();
    EngineFixture::settle();
    QVERIFY(f.engine->state().isActive());
    // Both battery rules apply at 20%, and stopping wins over pausing.
    f.setBattery(20, true);
    QVERIFY(f.engine->state().isInactive());
}

void TestSessionBindings::lockAndUnlock() {
    EngineFixture f;
    startActive(f, OperatingMode::displayAwake);
    // Locking gives up the assertions even in displayAwake, so a locked screen may go dark.
    f.system->handleLock();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::screenLocked));
    QVERIFY(f.power.held.isEmpty());
    f.system->handleUnlock();
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.power.heldTypeNames(), (QStringList{systemType, displayType}));
}

// A pause by the user outranks the automatic ones. Lock and sleep do not replace its reason, and
// so unlock and wake, which lift only pauses of their own kind, leave it in place.
void TestSessionBindings::lockKeepsAUserPause() {
    EngineFixture f;
    startActive(f, OperatingMode::keepAwake);
    f.engine->togglePause();
    f.system->handleLock();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
    f.system->handleUnlock();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
    f.system->handleWillSleep();
    f.system->handleDidWake();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
}

// Waking does not simply resume: the state afterwards depends on what holds at that moment, and a
// lock or battery reason found then takes over from the sleep pause.
void TestSessionBindings::sleepAndWake_data() {
    QTest::addColumn<bool>("lockedAtWake");
    QTest::addColumn<bool>("batteryAtWake");
    QTest::addColumn<State>("afterWake");
    QTest::newRow("plain") << false << false << State::active();
    QTest::newRow("locked at wake") << true << false << State::paused(PauseReason::screenLocked);
    QTest::newRow("on battery at wake") << false << true << State::paused(PauseReason::battery);
}

void TestSessionBindings::sleepAndWake() {
    QFETCH(bool, lockedAtWake);
    QFETCH(bool, batteryAtWake);
    QFETCH(State, afterWake);
    EngineFixture f;
    // Lets the battery row pause at wake. The other rows never go on battery, so it does not
    // affect them.
    f.settings->setPauseOnBattery(true);
    startActive(f, OperatingMode::keepAwake);
    f.system->handleWillSleep();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::systemSleep));
    QVERIFY(f.power.held.isEmpty());
    if (lockedAtWake)
        f.system->handleLock(); // paused for sleep already: stays so
    if (batteryAtWake)
        f.setBattery(50, true); // paused for sleep already: stays so
    f.system->handleDidWake();
    QCOMPARE(f.engine->state(), afterWake);
    // keepAwake holds a single system assertion while active and none while paused.
    QCOMPARE(f.power.held.size(), afterWake.isActive() ? 1 : 0);
    if (lockedAtWake) {
        // The pause taken over at wake is a normal lock pause, so unlocking ends it.
        f.system->handleUnlock();
        QVERIFY(f.engine->state().isActive());
    }
}

void TestSessionBindings::nothingAfterTheEngineIsGone() {
    EngineFixture f;
    startActive(f, OperatingMode::keepAwake);
    // The change is waiting in the queue when the engine is destroyed, so settling must drop the
    // reaction and not run it.
    f.settings->setMode(OperatingMode::displayAwake); // queued, then the engine goes
    f.engine.reset();
    EngineFixture::settle();
    // The monitors and settings outlive the engine and go on reporting, so their connections must
    // have ended with it.
    f.system->handleLock();
    f.system->handleWillSleep();
    f.setBattery(10, true);
    f.settings->setPauseOnBattery(true);
    EngineFixture::settle();
    QVERIFY(true); // reaching here without touching the destroyed engine
}

QTEST_GUILESS_MAIN(TestSessionBindings)
#include "tst_sessionbindings.moc"
