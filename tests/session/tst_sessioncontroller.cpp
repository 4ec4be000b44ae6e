/*
 * Exercises the session engine through fakes for the clock, battery, power locks, idle time,
 * permission prompt and notifications, and checks the state, held locks and posted text that each
 * sequence leaves. Every case builds its own EngineFixture, so nothing carries over from one case
 * to the next. The usual path is settings first, then a start or toggle, then ticks or system
 * events pushed through the fixture, then comparisons. A setting changed during a session needs
 * settle before the session is expected to have followed it. Functions ending in _data fill the
 * table of rows for the case of the same name, which runs once for each row.
 */
#include "enginefixture.h"

#include <QSignalSpy>
#include <QTest>

using State = Session::State;
using PauseReason = Session::PauseReason;
using Trigger = Session::StartTrigger;
using Stop = Session::StopReason;
using Posted = FakeNotifications::Posted;

// These strings are compared with the names the fake power object reports. Lists are compared in
// order, so where both are held the system type must come before the display type.
const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");

// Qt Test finds cases by their private slots, so a new case has to be declared here to run. A slot
// named like another plus _data is called to supply its rows and is not run as a case.
class TestSessionController : public QObject {
    Q_OBJECT

private slots:
    void startHoldsWhatTheModeNeeds_data();
    void startHoldsWhatTheModeNeeds();
    void startNotificationText_data();
    void startNotificationText();
    void startWhileRunningChangesNothing();
    void jigglerConfirmation_data();
    void jigglerConfirmation();
    void startsWhileAskingAreIgnored();
    void batteryRulesApplyAfterTheAnswer();
    void shutdownWhileAskingStartsNothing();
    void lowBatteryRefusal_data();
    void lowBatteryRefusal();
    void startsPausedOnBatteryOrLock();
    void startBeforeFirstBatteryReading_data();
    void startBeforeFirstBatteryReading();
    void startWhenNoBatteryReadingComes();
    void stopNotifications_data();
    void stopNotifications();
    void stopReleasesEverything();
    void toggleStopsPausedSession();
    void togglePauseAndResume();
    void resumeWhileLockedStaysPaused();
    void durationChangeMidSession();
    void notificationsOff();
    void shutdownReleasesSilently();
    void displayValues();
    void nextActionDisplay();
    void countdownStartsAtItsFullLength_data();
    void countdownStartsAtItsFullLength();
};

void TestSessionController::startHoldsWhatTheModeNeeds_data() {
    QTest::addColumn<OperatingMode::Value>("mode");
    QTest::addColumn<QStringList>("held");
    QTest::newRow("keepAwake") << OperatingMode::keepAwake << QStringList{systemType};
    QTest::newRow("displayAwake") << OperatingMode::displayAwake
                                  << QStringList{systemType, displayType};
    // The idle time is left as the fixture sets it, so smart mode has not engaged and holds
    // nothing. With 500 s of idle time, as in stopReleasesEverything, the same start takes two
    // locks.
    QTest::newRow("smart, busy user") << OperatingMode::smart << QStringList{};
    QTest::newRow("jiggler") << OperatingMode::jiggler << QStringList{};
}

void TestSessionController::startHoldsWhatTheModeNeeds() {
    QFETCH(OperatingMode::Value, mode);
    QFETCH(QStringList, held);
    EngineFixture f;
    // The fake grants access and refresh makes the permission object read it. Without this pair
    // the jiggler row would raise the question that jigglerConfirmation covers.
    f.access.preflight = true;
    f.permissions->refresh();
    f.settings->setMode(mode);
    f.engine->start(Trigger::manual);

    QCOMPARE(f.engine->state(), State::active());
    QVERIFY(f.engine->hasTimer());
    QCOMPARE(f.power.heldTypeNames(), held);
    // Every recorded call must carry the name shown to the user. An empty record passes, so the
    // held types are compared separately above.
    for (const auto& call : f.power.calls)
        QCOMPARE(call.name, QStringLiteral("Tovani is keeping this computer awake"));
    // The interval is not set here, so 30 s is the value the fixture starts with. The fake clock
    // has not moved since the start, so clock.t is still the moment the countdown was set from.
    if (mode == OperatingMode::jiggler)
        QCOMPARE(f.engine->nextActionDate(), std::optional(f.clock.t + 30));
}

void TestSessionController::startNotificationText_data() {
    QTest::addColumn<OperatingMode::Value>("mode");
    QTest::addColumn<SessionPreset::Value>("preset");
    // Each row sets 90 custom minutes, but only the custom preset may use them: 90 becomes "1 hr
    // 30 min", while the other rows show that the number does not leak into their text.
    QTest::addColumn<qint64>("customMinutes");
    QTest::addColumn<QString>("body");
    QTest::newRow("custom 90") << OperatingMode::keepAwake << SessionPreset::custom << qint64(90)
                               << "Keep Awake for 1 hr 30 min.";
    QTest::newRow("indefinite") << OperatingMode::smart << SessionPreset::indefinite << qint64(90)
                                << "Smart Mode until you stop it.";
    QTest::newRow("15 min") << OperatingMode::displayAwake << SessionPreset::minutes15 << qint64(90)
                            << "Display Awake for 15 min.";
    QTest::newRow("8 hours") << OperatingMode::keepAwake << SessionPreset::hours8 << qint64(90)
                             << "Keep Awake for 8 hr.";
}

void TestSessionController::startNotificationText() {
    QFETCH(OperatingMode::Value, mode);
    QFETCH(SessionPreset::Value, preset);
    QFETCH(qint64, customMinutes);
    QFETCH(QString, body);
    EngineFixture f;
    f.settings->setMode(mode);
    f.settings->setSessionPreset(preset);
    f.settings->setCustomDurationMinutes(customMinutes);
    f.engine->start(Trigger::manual);
    // Comparing the whole list also proves that a start posts exactly one notification.
    QCOMPARE(f.notifier.posted, (QList<Posted>{{"Tovani is on", body}}));
}

void TestSessionController::startWhileRunningChangesNothing() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::hour1);
    f.engine->start(Trigger::manual);
    f.tickAfter(1);
    f.tickAfter(1);
    // No settle follows this change, so the check below concerns the start alone. Had the second
    // start opened a new session, it would have read the 15 minute preset and given a limit of 900
    // s instead of 3600 s.
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::hotKey);
    // Two ticks of 1 s each make 2.0. A restarted session would be back at 0.
    QCOMPARE(f.engine->activeElapsed(), 2.0);
    QCOMPARE(f.engine->sessionLimit(), std::optional(3600.0));
    QCOMPARE(f.notifier.posted.size(), 1);
    // A paused session counts as running too. The schedule's start must neither resume it nor take
    // it over, which would turn its origin from user to automatic.
    f.engine->togglePause();
    f.engine->start(Trigger::schedule);
    QVERIFY(f.engine->state().isPaused());
    QCOMPARE(f.engine->origin(), Session::Origin::user);
}

void TestSessionController::jigglerConfirmation_data() {
    QTest::addColumn<Trigger>("trigger");
    // The answers are button codes: 1000 opens the settings, 1001 starts without moving and 1002
    // cancels, as the row names show.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("polling");
    QTest::newRow("hot key, cancel") << Trigger::hotKey << 1002 << true << false << false;
    QTest::newRow("manual, start without moving")
        << Trigger::manual << 1001 << true << true << false;
    // Opening the settings does not hold the start back: the session begins, and the permission is
    // polled from then on.
    QTest::newRow("manual, open settings") << Trigger::manual << 1000 << true << true << true;
    // The cancel answer is loaded although no question is expected. If one were shown after all,
    // the start would be cancelled and the row would fail on more than the prompt count.
    QTest::newRow("schedule never asks") << Trigger::schedule << 1002 << false << true << false;
    QTest::newRow("launch never asks") << Trigger::launch << 1002 << false << true << false;
}

void TestSessionController::jigglerConfirmation() {
    QFETCH(Trigger, trigger);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, started);
    QFETCH(bool, polling);
    EngineFixture f;
    f.prompt.answers = {answer};
    // Neither the mode nor the access is set, so the case relies on the fixture starting in
    // jiggler mode without permission. The loaded answer is given within this call, which is why
    // the checks can follow at once.
    f.engine->start(trigger);

    QCOMPARE(f.prompt.shown, asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.prompt.lastMessage, QStringLiteral("Allow Tovani to move the pointer"));
        QCOMPARE(f.prompt.lastButtons.size(), 3);
        QCOMPARE(f.prompt.lastButtons.at(1), QStringLiteral("Start Without Moving"));
    }
    QCOMPARE(f.engine->state().isActive(), started);
    QCOMPARE(f.notifier.posted.size(), started ? 1 : 0);
    QCOMPARE(f.permissions->isPolling(), polling);
    QCOMPARE(f.access.settingsOpened, polling ? 1 : 0);
    // Only the schedule's start gives an automatic origin here. The launch row has to come out as
    // something else, although it too starts without a question.
    if (started)
        QCOMPARE(f.engine->origin() == Session::Origin::automatic, trigger == Trigger::schedule);
}

void TestSessionController::startsWhileAskingAreIgnored() {
    // While the question is open the start is pending; other starts (the schedule, the
    // shortcut) do not start a session on top of it.
    EngineFixture f;
    // The prompt now keeps its answer until answer() is called, which leaves the start pending
    // between the two calls.
    f.prompt.holdAnswers = true;
    f.prompt.answers = {1001};
    QSignalSpy starting(f.engine.get(), &SessionController::isStartingChanged);
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->isStarting());
    QVERIFY(f.engine->state().isInactive());
    f.engine->start(Trigger::schedule);
    // A toggle during the question neither opens a second prompt nor cancels the pending start.
    f.engine->toggle(Trigger::hotKey);
    QCOMPARE(f.prompt.shown, 1);
    QVERIFY(f.notifier.posted.isEmpty());

    f.prompt.answer();
    QVERIFY(f.engine->state().isActive());
    QVERIFY(!f.engine->isStarting());
    // The origin comes from the manual start that raised the question. The schedule's ignored
    // start would have left it automatic.
    QCOMPARE(f.engine->origin(), Session::Origin::user);
    QCOMPARE(f.titles(), QStringList{"Tovani is on"});
    // One change when the start became pending and one when it was answered. The two ignored
    // starts add none.
    QCOMPARE(starting.count(), 2);

    // Cancelled: nothing starts, and the next start asks again.
    f.engine->stop(Stop::manual);
    f.prompt.answers = {1002};
    f.engine->start(Trigger::hotKey);
    f.prompt.answer();
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(!f.engine->isStarting());
    f.engine->start(Trigger::hotKey);
    // One question for each of the three starts that got through. Neither the earlier "start
    // without moving" nor the cancel is remembered as an answer for the next start.
    QCOMPARE(f.prompt.shown, 3);
}

void TestSessionController::batteryRulesApplyAfterTheAnswer() {
    EngineFixture f;
    f.settings->setStopOnLowBattery(true);
    f.settings->setLowBatteryThreshold(20);
    f.setBattery(50, true);
    f.prompt.holdAnswers = true;
    f.prompt.answers = {1001};
    // At this moment the battery is at 50%, well over the limit of 20%, so a check made only here
    // would let the session start.
    f.engine->start(Trigger::manual);
    f.setBattery(15, true); // while the question is open
    f.prompt.answer();
    QVERIFY(f.engine->state().isInactive());
    // The level is judged again when the answer comes: 15% is under 20%, so the refusal is the
    // only notification and no start is announced first.
    QCOMPARE(f.notifier.posted,
             (QList<Posted>{{"Tovani didn't start", "Battery is at 15%, below your 20% limit."}}));
}

void TestSessionController::shutdownWhileAskingStartsNothing() {
    EngineFixture f;
    f.prompt.holdAnswers = true;
    f.prompt.answers = {1001};
    f.engine->start(Trigger::manual);
    f.engine->shutdown();
    // The pending start is dropped by shutdown itself, not by the answer that arrives later. That
    // late answer must then find nothing to start.
    QVERIFY(!f.engine->isStarting());
    f.prompt.answer();
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.notifier.posted.isEmpty());
}

void TestSessionController::lowBatteryRefusal_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("onBattery");
    QTest::addColumn<bool>("stopOption");
    QTest::addColumn<QString>("refusal"); // empty: starts
    QTest::newRow("15% on battery")
        << 15 << true << true << "Battery is at 15%, below your 20% limit.";
    // The limit itself already refuses: 20% with a limit of 20% does not start, 21% does. This row
    // and the next pin that boundary.
    QTest::newRow("exactly 20%") << 20 << true << true
                                 << "Battery is at 20%, below your 20% limit.";
    QTest::newRow("21%") << 21 << true << true << "";
    // A level under the limit matters only while running on battery, so 5% on mains starts.
    QTest::newRow("5% on mains") << 5 << false << true << "";
    QTest::newRow("option off") << 5 << true << false << "";
}

void TestSessionController::lowBatteryRefusal() {
    QFETCH(int, percent);
    QFETCH(bool, onBattery);
    QFETCH(bool, stopOption);
    QFETCH(QString, refusal);
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    // The threshold is not set in this case, so the rows depend on the fixture's starting value,
    // which their texts give as 20%.
    f.settings->setStopOnLowBattery(stopOption);
    f.setBattery(percent, onBattery);
    f.engine->start(Trigger::launch);

    if (refusal.isEmpty()) {
        QVERIFY(f.engine->state().isActive());
        return;
    }
    QVERIFY(f.engine->state().isInactive());
    // A refused start must not leave the tick timer running.
    QVERIFY(!f.engine->hasTimer());
    QCOMPARE(f.notifier.posted, (QList<Posted>{{"Tovani didn't start", refusal}}));
}

void TestSessionController::startsPausedOnBatteryOrLock() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    f.setBattery(80, true);
    f.engine->start(Trigger::manual);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::battery));
    // A session that starts paused is a real session: it is announced and has its timer, but takes
    // no lock until it becomes active.
    QVERIFY(f.engine->hasTimer());
    QVERIFY(f.power.held.isEmpty());
    QCOMPARE(f.titles(), QStringList{"Tovani is on"});

    f.engine->stop(Stop::manual);
    // Back on mains, so that the battery rule, still switched on, cannot be what pauses the second
    // start. Only the lock is left to explain it.
    f.setBattery(80, false);
    f.system->handleLock();
    f.engine->start(Trigger::manual);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::screenLocked));
    QVERIFY(f.power.held.isEmpty());
}

void TestSessionController::startBeforeFirstBatteryReading_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("percent"); // -1: on mains
    QTest::addColumn<bool>("pauseOnBattery");
    // Both the notifications and the state are compared in full, so each row says what the start
    // does once the delayed reading is in.
    QTest::addColumn<QList<Posted>>("posted");
    QTest::addColumn<State>("state");
    const QList<Posted> refused{
        {"Tovani didn't start", "Battery is at 15%, below your 20% limit."}};
    const QList<Posted> on{{"Tovani is on", "Keep Awake until you stop it."}};
    // Launch and schedule get the same three rows, because both can come before the battery has
    // been read. The doubled percent signs are needed since addRow takes a printf format.
    for (const auto& [trigger, name] :
         {std::pair(Trigger::launch, "launch"), std::pair(Trigger::schedule, "schedule")}) {
        QTest::addRow("%s, 15%% with a 20%% limit", name)
            << trigger << 15 << false << refused << State::inactive();
        QTest::addRow("%s, 50%% with pause on battery", name)
            << trigger << 50 << true << on << State::paused(PauseReason::battery);
        // Pause on battery is on here too, so an active state proves that the reading was taken as
        // mains and not merely that no rule was set.
        QTest::addRow("%s, mains", name) << trigger << -1 << true << on << State::active();
    }
}

void TestSessionController::startBeforeFirstBatteryReading() {
    QFETCH(Trigger, trigger);
    QFETCH(int, percent);
    QFETCH(bool, pauseOnBattery);
    QFETCH(QList<Posted>, posted);
    QFETCH(State, state);
    // The false argument leaves the first battery reading outstanding. The check before the start
    // makes sure the case really begins in that condition.
    EngineFixture f(false);
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setStopOnLowBattery(true);
    f.settings->setLowBatteryThreshold(20);
    f.settings->setPauseOnBattery(pauseOnBattery);
    QVERIFY(f.battery->isAwaitingFirstReading());

    f.engine->start(trigger);
    // The start waits without visible effect: no lock is taken and nothing is posted, because the
    // reading may still refuse or pause the session.
    QVERIFY(f.engine->isStarting());
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.power.calls.isEmpty());
    QVERIFY(f.notifier.posted.isEmpty());

    // A percent of -1 is delivered as 80% on mains; 15 and 50 are delivered as they stand, on
    // battery.
    f.deliverBatteryReading(percent < 0 ? 80 : percent, percent >= 0);
    QVERIFY(!f.engine->isStarting());
    QCOMPARE(f.engine->state(), state);
    QCOMPARE(f.notifier.posted, posted);
    // A refused or paused start never took a lock.
    QCOMPARE(f.power.count("create"), state.isActive() ? 1 : 0);
    // The trigger has to survive the wait, so the origin is checked after it. Refused rows have no
    // session whose origin could be compared.
    if (!state.isInactive())
        QCOMPARE(f.engine->origin() == Session::Origin::automatic, trigger == Trigger::schedule);
}

void TestSessionController::startWhenNoBatteryReadingComes() {
    // The wait is bounded: then the start goes ahead as with no battery information.
    EngineFixture f(false);
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    f.engine->start(Trigger::launch);
    QVERIFY(f.engine->isStarting());
    // Ends the wait directly, so the case does not have to sit through it. Pause on battery is on,
    // yet the session becomes active: an unknown battery does not count as running on battery.
    f.battery->stopWaitingForFirstReading();
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.titles(), QStringList{"Tovani is on"});
    QCOMPARE(f.power.heldTypeNames(), QStringList{systemType});

    // Starts after the wait do not wait again.
    f.engine->stop(Stop::manual);
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->state().isActive());
}

void TestSessionController::stopNotifications_data() {
    QTest::addColumn<Stop>("reason");
    QTest::addColumn<std::optional<int>>("percent");
    QTest::addColumn<QList<Posted>>("posted");
    const QString normally = QStringLiteral("Your computer can sleep normally again.");
    // A stop by the user is silent; the other reasons in this table post one notification each.
    QTest::newRow("manual") << Stop::manual << std::optional(50) << QList<Posted>{};
    QTest::newRow("limit") << Stop::limitReached << std::optional(50)
                           << QList<Posted>{{"Session complete", normally}};
    QTest::newRow("low battery") << Stop::lowBattery << std::optional(18)
                                 << QList<Posted>{
                                        {"Tovani stopped", "Battery at 18% is below your limit."}};
    // Without a level the sentence leaves the number out instead of showing a made-up one.
    QTest::newRow("low battery, level unknown")
        << Stop::lowBattery << std::optional<int>()
        << QList<Posted>{{"Tovani stopped", "Battery is below your limit."}};
    QTest::newRow("schedule") << Stop::scheduleEnded << std::optional(50)
                              << QList<Posted>{{"Scheduled session ended", normally}};
}

void TestSessionController::stopNotifications() {
    QFETCH(Stop, reason);
    QFETCH(std::optional<int>, percent);
    QFETCH(QList<Posted>, posted);
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    // On mains even 18% does not keep the session from starting, so the reason passed to stop is
    // the only thing under test.
    f.setBattery(percent, false);
    f.engine->start(Trigger::manual);
    f.notifier.posted.clear();
    f.engine->stop(reason);
    QCOMPARE(f.notifier.posted, posted);
    // Stopping a session that has already stopped must not post again, so the list stays the same.
    f.engine->stop(reason);
    QCOMPARE(f.notifier.posted, posted);
}

void TestSessionController::stopReleasesEverything() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::smart);
    // Well past the 120 s after which smart mode engages, so the start takes both locks at once
    // instead of waiting for a tick.
    f.idle.idle = 500;
    f.engine->start(Trigger::manual);
    QVERIFY(f.engine->smartEngaged());
    QCOMPARE(f.power.held.size(), 2);
    f.tickAfter(1);
    f.engine->stop(Stop::manual);
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(!f.engine->nextActionDate());
    QVERIFY(!f.engine->smartEngaged());
    QVERIFY(!f.engine->hasTimer());
    // Stopping clears the locks, the timer and the next action but keeps the elapsed time, which
    // can still be shown afterwards.
    QCOMPARE(f.engine->activeElapsed(), 1.0);
}

void TestSessionController::toggleStopsPausedSession() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.engine->toggle(Trigger::manual);
    f.tickAfter(1);
    f.engine->togglePause();
    f.notifier.posted.clear();
    // On a paused session toggle means stop, not resume; togglePause is the call that resumes. The
    // stop is the user's, so it posts nothing.
    f.engine->toggle(Trigger::manual);
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.notifier.posted.isEmpty());
    QCOMPARE(f.engine->activeElapsed(), 1.0);
    QCOMPARE(f.engine->elapsedDisplay(), QStringLiteral("0:01"));
}

void TestSessionController::togglePauseAndResume() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setPauseOnBattery(true);
    f.engine->start(Trigger::manual);
    f.engine->togglePause();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::user));
    QVERIFY(f.power.held.isEmpty());

    // Ticks still arrive during a pause but must not count as awake time.
    for (int i = 0; i < 10; ++i)
        f.tickAfter(1);
    QCOMPARE(f.engine->activeElapsed(), 0.0);

    // The clock jumps 30 s with no tick before the resume. The next tick must count only its own
    // 0.5 s, so time spent paused may not be added to the first tick after it.
    f.clock.advance(30);
    f.engine->togglePause();
    QVERIFY(f.engine->state().isActive());
    QCOMPARE(f.power.heldTypeNames(), QStringList{systemType});
    f.tickAfter(0.5);
    QCOMPARE(f.engine->activeElapsed(), 0.5);

    // A battery pause ends with togglePause even while still on battery.
    f.setBattery(60, true);
    QCOMPARE(f.engine->state(), State::paused(PauseReason::battery));
    // The user's resume overrides the battery rule although the cause persists. A locked screen is
    // different, as resumeWhileLockedStaysPaused shows.
    f.engine->togglePause();
    QVERIFY(f.engine->state().isActive());
}

void TestSessionController::resumeWhileLockedStaysPaused() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::displayAwake);
    f.engine->start(Trigger::manual);
    f.engine->togglePause();
    f.system->handleLock();
    // The resume ends the user's pause, but the locked screen takes over as the reason, so no lock
    // is taken. Repeating it changes nothing while the screen stays locked.
    f.engine->resume();
    QCOMPARE(f.engine->state(), State::paused(PauseReason::screenLocked));
    QVERIFY(f.power.held.isEmpty());
    f.engine->resume(); // still locked
    QCOMPARE(f.engine->state(), State::paused(PauseReason::screenLocked));
}

void TestSessionController::durationChangeMidSession() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::hour1);
    f.engine->start(Trigger::manual);
    for (int i = 0; i < 2400; ++i)
        f.tickAfter(1);
    QCOMPARE(f.engine->activeElapsed(), 2400.0);

    f.settings->setSessionPreset(SessionPreset::minutes30);
    f.settle();
    // A new duration counts from now, not from the start: 2400 s already run plus 1800 s make a
    // limit of 4200 s. Measured from the start, 30 minutes would have been over already.
    QCOMPARE(f.engine->sessionLimit(), std::optional(4200.0));
    QCOMPARE(f.engine->remaining(), std::optional(1800.0));

    f.settings->setSessionPreset(SessionPreset::indefinite);
    f.settle();
    QVERIFY(!f.engine->sessionLimit());

    f.settings->setSessionPreset(SessionPreset::minutes30);
    f.settle();
    f.settings->setCustomDurationMinutes(5); // not the selected preset
    f.settle();
    // No tick has passed since, so choosing 30 minutes again gives 4200 s once more. Had the
    // custom value been applied, the limit would be 2400 + 300 = 2700 s.
    QCOMPARE(f.engine->sessionLimit(), std::optional(4200.0));
}

void TestSessionController::notificationsOff() {
    EngineFixture f;
    f.settings->setNotificationsEnabled(false);
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::manual);
    // 900 ticks of 1 s reach the 15 minute limit, so the session ends by itself and both the start
    // and the completion have had a chance to post.
    for (int i = 0; i < 900; ++i)
        f.tickAfter(1);
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.notifier.posted.isEmpty());
}

void TestSessionController::shutdownReleasesSilently() {
    EngineFixture f;
    f.settings->setMode(OperatingMode::displayAwake);
    f.engine->start(Trigger::manual);
    f.notifier.posted.clear();
    // Shutdown ends the session like a stop but without a word, even with notifications left on.
    f.engine->shutdown();
    QVERIFY(f.engine->state().isInactive());
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(f.notifier.posted.isEmpty());
    QVERIFY(!f.engine->hasTimer());
}

void TestSessionController::displayValues() {
    EngineFixture f;
    QCOMPARE(f.engine->elapsedDisplay(), QStringLiteral("—"));
    QVERIFY(!f.engine->remaining());

    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.engine->start(Trigger::manual);
    for (int i = 0; i < 600; ++i)
        f.tickAfter(1);
    f.engine->stop(Stop::manual);
    QCOMPARE(f.engine->elapsedDisplay(), QStringLiteral("10:00"));
    // The session stopped at 600 s of 900 s, so 300 s remain. Elapsed and remaining time outlive
    // the stop; the countdown to the next action does not.
    QCOMPARE(f.engine->remaining(), std::optional(300.0));
    QVERIFY(!f.engine->countdown());
}

// The clock moves between two readings; a countdown set at any of these moments still starts at
// its whole length ("0:30", never "0:31").
void TestSessionController::countdownStartsAtItsFullLength_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("expected");
    QTest::newRow("start") << "start" << 30.0;
    QTest::newRow("resume after a long pause") << "resume" << 30.0;
    QTest::newRow("interval changed") << "interval" << 45.0;
    QTest::newRow("mode changed to jiggler") << "mode" << 30.0;
    // The countdown in smart mode is what is missing to the idle threshold: 120 - 5 = 115 s.
    QTest::newRow("smart start, idle 5 s of 120") << "smart" << 115.0;
}

void TestSessionController::countdownStartsAtItsFullLength() {
    QFETCH(QString, how);
    QFETCH(double, expected);
    EngineFixture f;
    f.access.preflight = true;
    f.permissions->refresh();
    f.idle.idle = 5;
    f.settings->setMode(how == "smart"  ? OperatingMode::smart
                        : how == "mode" ? OperatingMode::keepAwake
                                        : OperatingMode::jiggler);
    f.settle();
    // Each reading of the clock now moves it on by 4 ms. If the engine set the countdown from one
    // reading and measured it from another, the result would be a little off 30.0, and rounding up
    // could show "0:31". It is set only after the setup is done.
    f.clock.perReading = 0.004;
    f.engine->start(Trigger::manual);
    // Leaves the first countdown partly used. One that merely ran on would be 1.5 s short, such as
    // 43.5 instead of 45 after the interval change. The smart row keeps 115 because the fake idle
    // time stays at 5 s.
    if (how != "start")
        f.tickAfter(1.5);
    if (how == "resume") {
        f.engine->togglePause();
        f.clock.advance(3600);
        f.engine->togglePause();
    } else if (how == "interval") {
        f.settings->setIntervalSeconds(45);
    } else if (how == "mode") {
        f.settings->setMode(OperatingMode::jiggler);
    }
    f.settle();
    QCOMPARE(f.engine->countdown(), std::optional(expected));
}

void TestSessionController::nextActionDisplay() {
    using NA = SessionController::NextAction;
    EngineFixture f;
    // With no session the label still follows the mode passed in, and the value is a dash.
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::jiggler), (NA{"Next move", "—"}));
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::smart), (NA{"Engages in", "—"}));
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::keepAwake), (NA{"Assertion", "—"}));

    f.access.preflight = true;
    f.permissions->refresh();
    f.engine->start(Trigger::manual); // jiggler, next move in 30 s
    f.tickAfter(2.5);
    QCOMPARE(f.engine->countdown(), std::optional(27.5));
    // The display rounds up: 27.5 s is shown as "0:28", so zero does not appear while time is
    // left.
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::jiggler), (NA{"Next move", "0:28"}));
    // The mode is an argument and need not be the session's own; here a jiggler session is asked
    // about another mode.
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::displayAwake), (NA{"Assertion", "Held"}));

    f.engine->togglePause();
    QVERIFY(!f.engine->countdown());
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::smart), (NA{"Engages in", "—"}));
    f.engine->stop(Stop::manual);

    f.settings->setMode(OperatingMode::smart);
    f.settle();
    f.idle.idle = 100;
    f.engine->start(Trigger::manual);
    // 120 s less the 100 s already idle leaves 20 s.
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::smart), (NA{"Engages in", "0:20"}));
    f.idle.idle = 130;
    f.tickAfter(1);
    // At 130 s idle the threshold is passed, so the label changes along with the value: there is
    // nothing left to count down to.
    QCOMPARE(f.engine->nextActionDisplay(OperatingMode::smart), (NA{"Status", "Engaged"}));
}

// A core application without a GUI is enough for these cases. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSessionController)
#include "tst_sessioncontroller.moc"
