#include "dbusmockfixture.h"
#include "diagnostics.h"
#include "enginefixture.h"
#include "headlesssway.h"
#include "linuxidletime.h"
#include "linuxinputaccess.h"
#include "linuxpowerassertions.h"
#include "remotedesktopportal.h"
#include "uinputpointer.h"
#include "waylandconnection.h"
#include "waylandidletime.h"
#include "waylandpointer.h"
#include "wlrvirtualpointer.h"
#include "x11connection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

// Tovani's Wayland paths against a real compositor: Debian's sway (wlroots 0.15), headless.
// An observer of our own on a second connection sees what the compositor saw.
class TestWaylandSway : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessSway> sway;

    std::unique_ptr<WaylandConnection> connect() {
        auto connection = WaylandConnection::open(sway->socket());
        if (!connection)
            qWarning("no connection to %s", qPrintable(sway->socket()));
        return connection;
    }

private slots:
    void initTestCase() {
        Diagnostics::setSinkForTesting([](const QString&) {});
    }
    void init() {
        sway = std::make_unique<HeadlessSway>();
        QVERIFY2(sway->start(), qPrintable(sway->error()));
    }
    void cleanup() { sway.reset(); }

    void offersWhatWlrootsHas() {
        auto connection = connect();
        QVERIFY(connection);
        QVERIFY(connection->seat());
        QCOMPARE(connection->offered(), (QStringList{"org_kde_kwin_idle", "zwlr_virtual_pointer_v1",
                                                     "zwlr_foreign_toplevel_manager_v1"}));
        WaylandIdleTime idle(*connection, MonotonicClock::instance());
        QVERIFY(idle.canTell());
        QVERIFY(idle.canSimulateActivity());
    }

    // The idle time grows once the compositor says a second passed without input, and drops to
    // 0 at input (pointer motion from another client) and at a declaration of activity.
    void idleGrowsAndResets() {
        auto observed = connect();
        auto other = connect();
        QVERIFY(observed && other);
        WaylandIdleTime idle(*observed, MonotonicClock::instance());
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        QTRY_VERIFY_WITH_TIMEOUT(*idle.secondsSinceLastInput() >= 1.0, 10000);
        const double grown = *idle.secondsSinceLastInput();
        QTRY_VERIFY(*idle.secondsSinceLastInput() > grown + 0.2);

        WlrVirtualPointer pointer(*other);
        QVERIFY(pointer.isAvailable());
        QVERIFY(pointer.moveBy(2, 0));
        QTRY_COMPARE(idle.secondsSinceLastInput(), std::optional(0.0));

        // wlroots counts a declaration of activity for the declaring client's own timer only.
        QTRY_VERIFY_WITH_TIMEOUT(*idle.secondsSinceLastInput() >= 1.0, 10000);
        QVERIFY(idle.simulateUserActivity());
        QTRY_COMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
    }

    // The compositor's notifications raise the alarm at a threshold of the engine's, beyond
    // their own second, and again at the next input; the desktop's idle time chooses them in a
    // Wayland session without GNOME's monitor.
    void idleAlarms() {
        auto observed = connect();
        auto other = connect();
        QVERIFY(observed && other);
        WaylandIdleTime compositor(*observed, MonotonicClock::instance());
        LinuxIdleTime idle(DesktopSession(DesktopSession::Kind::wayland, "test"),
                           QDBusConnection(QString()), QDBusConnection(QString()), &compositor);
        int alarms = 0;
        QVERIFY(idle.setIdleAlarm(1.5, [&] { ++alarms; }));
        QTRY_COMPARE_WITH_TIMEOUT(alarms, 1, 10000);
        QVERIFY(*idle.secondsSinceLastInput() >= 1.5);
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::wayland);

        WlrVirtualPointer pointer(*other);
        QVERIFY(pointer.moveBy(2, 0));
        QTRY_COMPARE(alarms, 2);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        QTRY_COMPARE_WITH_TIMEOUT(alarms, 3, 10000);
        QVERIFY(idle.setIdleAlarm(std::nullopt, {}));
        QVERIFY(pointer.moveBy(-2, 0));
        QTRY_COMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        QCOMPARE(alarms, 3);
    }

    // Without a screen saver, a display hold is a zero motion through our virtual pointer, at
    // once and at every period: sway counts it as input for every idle client (the observer),
    // while our own idle reading, which smart mode follows, takes it for none of the user's.
    void displayHoldIsInputForOthersOnly() {
        auto observed = connect();
        auto own = connect();
        QVERIFY(observed && own);
        WaylandIdleTime observer(*observed, MonotonicClock::instance());
        WaylandIdleTime ownIdle(*own, MonotonicClock::instance());
        WlrVirtualPointer virtualPointer(*own);
        // Private buses with no screen saver on them, as on sway.
        PrivateBus system;
        PrivateBus session;
        LinuxPowerAssertions power(session.connect(QStringLiteral("ses")),
                                   system.connect(QStringLiteral("sys")), &ownIdle,
                                   &virtualPointer);
        power.setMotionPeriod(std::chrono::milliseconds(2500));
        QTRY_VERIFY_WITH_TIMEOUT(*observer.secondsSinceLastInput() >= 1.0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(*ownIdle.secondsSinceLastInput() >= 1.0, 10000);

        QElapsedTimer sinceHold;
        sinceHold.start();
        std::optional<quint32> id;
        power.createAssertion(QStringLiteral("PreventUserIdleDisplaySleep"), 255,
                              QStringLiteral("test"), [&](int code, quint32 given) {
                                  if (code == 0)
                                      id = given;
                              });
        QTRY_VERIFY(id);
        QCOMPARE(power.mechanismOf(*id),
                 std::optional(LinuxPowerAssertions::Mechanism::zeroMotion));
        for (int motion = 1; motion <= 2; ++motion) {
            QTRY_COMPARE(observer.secondsSinceLastInput(), std::optional(0.0));
            QTRY_VERIFY_WITH_TIMEOUT(*observer.secondsSinceLastInput() >= 1.0, 10000);
        }
        // Our own idle time grew all along.
        const double held = double(sinceHold.elapsed()) / 1000.0;
        QVERIFY2(*ownIdle.secondsSinceLastInput() >= held + 0.5,
                 qPrintable(QStringLiteral("idle %1 s, held %2 s")
                                .arg(*ownIdle.secondsSinceLastInput())
                                .arg(held)));

        QCOMPARE(power.releaseAssertion(*id), 0);
        QVERIFY(!QTest::qWaitFor([&] { return *observer.secondsSinceLastInput() == 0.0; }, 4000));
    }

    // A jiggler session's nudges go through the compositor's virtual pointer: its idle timer
    // resets at each due time. Nothing of the X11 paths is used on the way.
    void jigglerNudgesReachTheCompositor() {
        X11Connection::setAllowed(false);
        auto observed = connect();
        auto own = connect();
        QVERIFY(observed && own);
        WaylandIdleTime observer(*observed, MonotonicClock::instance());
        WlrVirtualPointer virtualPointer(*own);
        QTemporaryDir dir;
        RemoteDesktopPortal portal(dir.filePath("token"), QDBusConnection(QString()));
        UInputPointer uinput;
        WaylandPointer pointer(&virtualPointer, portal, uinput);
        LinuxInputAccess access(DesktopSession(DesktopSession::Kind::wayland, "test"), &portal,
                                QUrl(), QDBusConnection(QString()), &virtualPointer);
        QVERIFY(access.isTrusted());
        QVERIFY(!access.preflightPostEventAccess());

        EngineFixture f;
        PermissionsService permissions(access, f.prompt, f.clock);
        QVERIFY(permissions.canPostEvents());
        SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system,
                                                     permissions, *f.notifications, f.power,
                                                     pointer, f.idle, f.clock});
        f.settings->setMode(OperatingMode::jiggler);
        f.settings->setIntervalSeconds(5);
        f.settings->setOnlyWhenIdle(false);
        engine.start(Session::StartTrigger::manual);
        QCOMPARE(f.prompt.shown, 0);

        for (int due = 1; due <= 2; ++due) {
            QTRY_VERIFY_WITH_TIMEOUT(*observer.secondsSinceLastInput() >= 1.0, 10000);
            f.clock.advance(5);
            engine.tick();
            QTRY_COMPARE(observer.secondsSinceLastInput(), std::optional(0.0));
        }
        QCOMPARE(f.power.count("activity"), 0);
        QVERIFY(!X11Connection::display());
        engine.stop(Session::StopReason::manual);
    }
};

QTEST_GUILESS_MAIN(TestWaylandSway)
#include "tst_waylandsway.moc"
