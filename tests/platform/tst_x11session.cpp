/*
 * Runs a SessionController on a hand-stepped clock and checks when it nudges, when it holds power
 * assertions and when it declares activity instead. The tests with an X server share the X11Engine
 * bundle: they choose the settings, call start(), then step the clock and the engine together with
 * tickAfter(). The step back after a nudge and the idle time still follow real time, so those
 * checks wait with the event loop running. The last test switches X11 off and builds its own
 * engine from the Wayland parts.
 */
#include "appsettings.h"
#include "batterymonitor.h"
#include "diagnostics.h"
#include "fakes.h"
#include "linuxidletime.h"
#include "linuxinputaccess.h"
#include "remotedesktopportal.h"
#include "sessioncontroller.h"
#include "systemstatemonitor.h"
#include "tempstore.h"
#include "uinputpointer.h"
#include "waylandpointer.h"
#include "x11connection.h"
#include "x11pointer.h"
#include "xdotool.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using Trigger = SessionController::StartTrigger;

namespace {
// The real idle time plus a constant, so that a threshold of minutes is reached after a second
// of real idleness; input still resets the real part.
class ShiftedIdle final : public IdleTimeSource {
public:
    explicit ShiftedIdle(IdleTimeSource& real)
        : m_real(real) {}
    double shift = 0;
    std::optional<double> secondsSinceLastInput() override {
        const auto real = m_real.secondsSinceLastInput();
        // An unknown idle time stays unknown; adding the shift to a default of zero would report
        // 119 seconds that nobody measured.
        return real ? std::optional(*real + shift) : std::nullopt;
    }

private:
    IdleTimeSource& m_real;
};

// The session engine over the real X11 pointer, idle time and input access. Time is the fake
// clock, stepped by the test; only the power assertions and notifications are fakes.
struct X11Engine {
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. Each one that is handed another comes after it, and the engine, which is handed
    // nearly all of them, is last and so goes first.
    TempStore store;
    FakeClock clock;
    FakePowerPlatform power;
    FakePowerSource powerSource;
    FakePrompt prompt;
    FakeNotifications notifier;
    X11Pointer pointer;
    LinuxIdleTime realIdle{DesktopSession(DesktopSession::Kind::x11, {}),
                           QDBusConnection(QString()), QDBusConnection(QString())};
    ShiftedIdle idle{realIdle};
    LinuxInputAccess access{DesktopSession(DesktopSession::Kind::x11, {}), nullptr, QUrl()};
    std::unique_ptr<AppSettings> settings = store.makeSettings();
    BatteryMonitor battery{powerSource};
    SystemStateMonitor system;
    PermissionsService permissions{access, prompt, clock};
    NotificationService notifications{*settings, notifier};
    SessionController engine{SessionDependencies{*settings, battery, system, permissions,
                                                 notifications, power, pointer, idle, clock}};

    // Makes a single tick however long the step is, so a test that needs several ticks has to call
    // it several times. The clock moves first, because the tick judges what is due by it.
    void tickAfter(double seconds) {
        clock.advance(seconds);
        engine.tick();
    }
};
} // namespace

class TestX11Session : public QObject {
    Q_OBJECT

    QStringList logLines;
    QElapsedTimer sinceNudge;
    // Stays -1 until a nudge line arrives while sinceNudge is running.
    qint64 restoredAfterMs = -1;

private slots:
    void initTestCase() {
        X11Connection::setAllowed(true);
        // A first attempt can fail for a moment while a child process ends.
        QTRY_VERIFY2_WITH_TIMEOUT(X11Connection::display(),
                                  "needs an X server (run under scripts/test-env.sh)", 15000);
    }
    void init() {
        logLines.clear();
        Diagnostics::setSinkForTesting([this](const QString& line) {
            // elapsed() is undefined on a timer that was never started, and only one of the tests
            // starts it.
            if (line.startsWith("nudge:") && sinceNudge.isValid())
                restoredAfterMs = sinceNudge.elapsed();
            logLines << line;
        });
    }
    // Also runs after a failed or skipped test, so X11 is allowed again whichever way the test
    // that forbids it ends.
    void cleanup() {
        Diagnostics::setSinkForTesting({});
        X11Connection::setAllowed(true);
    }

    void jigglerNudgesEveryInterval() {
        X11Engine f;
        f.settings->setMode(OperatingMode::jiggler);
        f.settings->setIntervalSeconds(5);
        f.settings->setMoveDistance(3);
        // The xdotool move just below counts as fresh input and could hold the nudge back if
        // idleness were required.
        f.settings->setOnlyWhenIdle(false);
        QVERIFY(f.permissions.canPostEvents());
        QVERIFY(movePointerTo(400, 300));
        f.engine.start(Trigger::manual);
        QCOMPARE(f.prompt.shown, 0);

        // Every round takes 4 + 1 fake seconds, so the nudges fall at 5, 10 and 15 seconds after
        // the start, each with a check one second earlier that nothing has moved.
        for (int round = 1; round <= 3; ++round) {
            f.tickAfter(4);
            QCOMPARE(f.pointer.pointerLocation(), QPointF(400, 300)); // not yet due
            // Started before the tick, so the time printed below includes the nudge itself.
            sinceNudge.start();
            f.tickAfter(1);
            QCOMPARE(f.pointer.pointerLocation(), QPointF(403, 303)); // 3 px diagonally
            // The step back runs on a real timer that the fake clock does not drive; the macro
            // processes events until it has happened.
            QTRY_COMPARE(f.pointer.pointerLocation(), QPointF(400, 300));
            qInfo("round %d: moved back %lld ms after the nudge", round, restoredAfterMs);
            // The log is emptied only between tests, so the count grows by one each round.
            QCOMPARE(logLines.filter("nudge: pointer moved=true").size(), round);
        }
        // The fallback stays unused as long as the pointer can really be moved.
        QCOMPARE(f.power.count("activity"), 0);
        f.engine.stop(SessionController::StopReason::manual);
    }

    void onlyWhenIdleNeverNudgesAnActiveUser() {
        X11Engine f;
        f.settings->setMode(OperatingMode::jiggler);
        f.settings->setIntervalSeconds(5);
        f.settings->setMoveDistance(3);
        f.settings->setOnlyWhenIdle(true);
        QVERIFY(movePointerTo(400, 300));
        f.engine.start(Trigger::manual);
        // Twenty seconds cover four intervals of 5, so there are several moments at which a nudge
        // would be due. The idle shift is still 0 here, so each tick sees just the short time
        // since the xdotool move before it.
        for (int second = 1; second <= 20; ++second) {
            QVERIFY(movePointerTo(400 + second, 300)); // the user, every second
            f.tickAfter(1);
            QCOMPARE(f.pointer.pointerLocation(), QPointF(400 + second, 300));
        }
        QTest::qWait(100); // a restore step would have run by now
        // The prefix matches moved=true and moved=false alike, so even a nudge that was begun and
        // given up would show.
        QVERIFY(logLines.filter("nudge:").isEmpty());
        QCOMPARE(f.power.count("activity"), 0);
        f.engine.stop(SessionController::StopReason::manual);
    }

    void smartModeFollowsRealIdleTime() {
        X11Engine f;
        f.settings->setMode(OperatingMode::smart);
        f.settings->setSmartIdleThreshold(120);
        // Leaves one real second to the threshold: 119 + 1 = 120.
        f.idle.shift = 119.0;
        // Real input just before the start sets the real idle time back to about zero; otherwise
        // the quiet time before this test could engage the session at once.
        QVERIFY(xdotool({"mousemove_relative", "--", "1", "0"}));
        f.engine.start(Trigger::manual);
        QVERIFY(!f.engine.smartEngaged());
        QVERIFY(f.power.held.isEmpty());

        // Ticks as the timer would make them, until a real second without input has passed.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The macro calls the lambda again on each retry, so every poll is also a tick.
                // The 0.1 s only moves the fake clock; what engages the session is the real time
                // passing between polls.
                f.tickAfter(0.1);
                return f.engine.smartEngaged();
            }(),
            5000);
        // Shows that the idle time came from the X server and not from another backend.
        QCOMPARE(f.realIdle.lastBackend(), LinuxIdleTime::Backend::x11);
        QCOMPARE(f.power.heldTypeNames(),
                 (QStringList{"PreventUserIdleSystemSleep", "PreventUserIdleDisplaySleep"}));
        // While engaged there is no date to wait for; one is back as soon as input has ended the
        // engagement, as checked below.
        QVERIFY(!f.engine.nextActionDate());

        // A key press resets the real part, so the sum falls to about 119, below the threshold,
        // and the next tick lets the assertions go.
        QVERIFY(xdotool({"key", "shift"}));
        f.tickAfter(1);
        QVERIFY(!f.engine.smartEngaged());
        QVERIFY(f.power.held.isEmpty());
        QVERIFY(f.engine.nextActionDate());
        f.engine.stop(SessionController::StopReason::manual);
    }

    void withoutInputAccessTheSessionDeclaresActivity() {
        // Wayland without consent: no X server in use, no portal session, no uinput.
        X11Connection::setAllowed(false);
        if (UInputPointer::isWritable())
            QSKIP("/dev/uinput is writable here, which counts as access");
        QTemporaryDir dir;
        // The path lies in a new, empty directory, so no token from an earlier run can stand in
        // for consent.
        RemoteDesktopPortal portal(dir.filePath("token"));
        UInputPointer uinput;
        WaylandPointer pointer(nullptr, portal, uinput);

        TempStore store;
        FakeClock clock;
        FakePowerPlatform power;
        FakePowerSource powerSource;
        FakePrompt prompt;
        // Has to be set before start(), which prompts because access is lacking.
        prompt.answers = {1001}; // Start Without Moving
        FakeNotifications notifier;
        FakeIdle idle;
        LinuxInputAccess access(DesktopSession(DesktopSession::Kind::wayland, {}), &portal, QUrl());
        auto settings = store.makeSettings();
        settings->setMode(OperatingMode::jiggler);
        settings->setIntervalSeconds(5);
        settings->setOnlyWhenIdle(false);
        BatteryMonitor battery(powerSource);
        SystemStateMonitor system;
        PermissionsService permissions(access, prompt, clock);
        NotificationService notifications(*settings, notifier);
        SessionController engine(SessionDependencies{*settings, battery, system, permissions,
                                                     notifications, power, pointer, idle, clock});
        // The premise of the test: with access the engine would nudge, and no fallback would be
        // seen.
        QVERIFY(!permissions.canPostEvents());
        engine.start(Trigger::manual);
        QCOMPARE(prompt.shown, 1);
        QVERIFY(engine.state().isActive());

        for (int due = 1; due <= 3; ++due) {
            clock.advance(5);
            engine.tick();
            // Once at the start too, so that a desktop that hears none is found out at once.
            QCOMPARE(power.count("activity"), due + 1);
            // One less than the activity count, because the declaration at the start does not log
            // this line: after 15 seconds there are 4 declarations and 3 lines.
            QCOMPARE(logLines.filter("no access: postEvent=false ax=false; using fallback").size(),
                     due);
            QVERIFY(engine.state().isActive());
        }
        engine.stop(SessionController::StopReason::manual);
    }
};

QTEST_GUILESS_MAIN(TestX11Session)
#include "tst_x11session.moc"
