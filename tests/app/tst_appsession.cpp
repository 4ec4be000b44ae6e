// The real program in an X11 and in a Wayland session, with an X server present in both (Qt
// on XWayland): every keep-awake path follows the session, not Qt's platform. Seen from
// outside: the X server's idle time and screen saver, Tovani's X clients, and the compositor's
// idle timer as an observer of our own sees it.
#include "clock.h"
#include "dbusmockfixture.h"
#include "headlesssway.h"
#include "mockqueries.h"
#include "waylandconnection.h"
#include "waylandidletime.h"
#include "xscreensaver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/res.h>

namespace {
const QString appId = QStringLiteral("app.tovani.Tovani");

// How many X clients the process `pid` has open, as the server's X-Resource extension says.
int xClientsOf(qint64 pid) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_res_client_id_spec_t spec{0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &spec), nullptr);
    int count = 0;
    if (reply) {
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem;
             xcb_res_client_id_value_next(&it)) {
            if (xcb_res_client_id_value_value_length(it.data) > 0 &&
                qint64(*xcb_res_client_id_value_value(it.data)) == pid)
                ++count;
        }
        std::free(reply);
    }
    xcb_disconnect(c);
    return count;
}

struct Program {
    PrivateBus system;
    PrivateBus session;
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
    QTemporaryDir home;
    QProcess process;

    bool start(const QString& sessionType, const QString& waylandSocket,
               const QVariantMap& settings) {
        if (!system.startTemplate(QStringLiteral("logind"), true,
                                  QStringLiteral("org.freedesktop.login1")))
            return false;
        QSettings file(home.filePath(QStringLiteral("config/tovani/tovani.conf")),
                       QSettings::IniFormat);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!waylandSocket.isEmpty())
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket);
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(TOVANI_BINARY), QStringList());
        // Counted from the end of start-up: the name is taken before it.
        return process.waitForStarted() && session.waitForStartUp(appId);
    }
    // What Tovani wrote to the diagnostics log (standard error without a journal).
    QString log() { return QString::fromUtf8(process.readAllStandardError()); }

    ~Program() {
        process.terminate();
        process.waitForFinished(10000);
    }
};

// Tovani in an X11 or a Wayland session (then with a headless sway), Qt on the X server.
struct Desktop {
    explicit Desktop(bool inWayland)
        : wayland(inWayland) {}

    bool wayland;
    HeadlessSway sway;
    XScreenSaver xserver;
    Program program;

    bool start(const QVariantMap& settings) {
        if (wayland && !sway.start()) {
            qWarning("%s", qPrintable(sway.error()));
            return false;
        }
        return program.start(wayland ? "wayland" : "x11", wayland ? sway.socket() : QString(),
                             settings);
    }
    // Qt's own connection alone in the Wayland session; ours beside it in the X11 one.
    bool xClientsAsExpected() {
        const int clients = xClientsOf(program.process.processId());
        return wayland ? clients == 1 : clients >= 2;
    }
};
} // namespace

class TestAppSession : public QObject {
    Q_OBJECT

private slots:
    void pointerNudgesFollowTheSession_data();
    void pointerNudgesFollowTheSession();
    void displayAwakeFollowsTheSession_data();
    void displayAwakeFollowsTheSession();
};

void TestAppSession::pointerNudgesFollowTheSession_data() {
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11 session: XTest") << false;
    QTest::newRow("Wayland session, Qt on XWayland: the compositor's virtual pointer") << true;
}

// A jiggler session nudging every 5 s. In the X11 session the nudges are XTest moves, which
// reset the X server's idle time; in the Wayland session they reach the compositor (its idle
// timer resets) and nothing of Tovani's touches the X server but Qt's own connection.
void TestAppSession::pointerNudgesFollowTheSession() {
    QFETCH(bool, wayland);
    Desktop d(wayland);
    QVERIFY(d.start({{"mode", "jiggler"},
                     {"intervalSeconds", 5},
                     {"moveDistance", 3},
                     {"onlyWhenIdle", false},
                     {"activateOnLaunch", true}}));
    XScreenSaver& xserver = d.xserver;

    if (wayland) {
        auto observed = WaylandConnection::open(d.sway.socket());
        QVERIFY(observed);
        WaylandIdleTime compositor(*observed, MonotonicClock::instance());
        QElapsedTimer watching;
        watching.start();
        for (int nudge = 1; nudge <= 2; ++nudge) {
            QTRY_VERIFY_WITH_TIMEOUT(*compositor.secondsSinceLastInput() >= 1.0, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(compositor.secondsSinceLastInput(), std::optional(0.0),
                                      10000);
        }
        // No XTest move and no XResetScreenSaver reached the X server meanwhile.
        QVERIFY2(xserver.idleSeconds() * 1000 >= double(watching.elapsed()),
                 qPrintable(QString::number(xserver.idleSeconds())));
    } else {
        for (int nudge = 1; nudge <= 2; ++nudge) {
            QTRY_VERIFY_WITH_TIMEOUT(xserver.idleSeconds() >= 1.0, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(xserver.idleSeconds() < 0.5, 10000);
        }
    }
    QVERIFY(d.xClientsAsExpected());
    const QString log = d.program.log();
    QVERIFY2(log.contains(wayland ? "session=wayland" : "session=x11"), qPrintable(log));
    if (wayland)
        QVERIFY2(log.contains("pointer=wlr-virtual-pointer"), qPrintable(log));
}

void TestAppSession::displayAwakeFollowsTheSession_data() {
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11 session: the X screen saver is suspended") << false;
    QTest::newRow("Wayland session, Qt on XWayland: it is left alone") << true;
}

// A displayAwake session with the X screen saver due after a second. In the X11 session
// Tovani suspends it; in the Wayland session it makes no XScreenSaverSuspend, so the X
// server's own saver comes on as it would without Tovani.
void TestAppSession::displayAwakeFollowsTheSession() {
    QFETCH(bool, wayland);
    Desktop d(wayland);
    XScreenSaver& xserver = d.xserver;
    xserver.activateAfterOneSecond();
    QVERIFY(d.start({{"mode", "displayAwake"}, {"activateOnLaunch", true}}));
    QTRY_COMPARE(MockQueries::inhibitorCount(d.program.systemBus), 1); // the session is engaged

    xserver.activateAfterOneSecond(); // a second from now, counted from here
    QTRY_VERIFY_WITH_TIMEOUT(xserver.idleSeconds() >= 1.5, 10000);
    QCOMPARE(xserver.state(), wayland ? XScreenSaver::State::on : XScreenSaver::State::off);
    QVERIFY(d.xClientsAsExpected());
}

QTEST_GUILESS_MAIN(TestAppSession)
#include "tst_appsession.moc"
