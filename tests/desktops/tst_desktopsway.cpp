// The real program in a Wayland session on sway 1.7 (headless), with swayidle 1.8 as the idle
// consumer over the compositor's org_kde_kwin_idle, as a sway user's config runs it. Each mode,
// what holds: sway has no ScreenSaver service, its idle inhibitor needs a visible surface, and
// its simulate_user_activity re-arms only the sender's own timer, so only input holds
// swayidle's timeout off. The jiggler's virtual pointer is such input; the display modes (and
// smart mode once engaged, and the full-screen hold) send a zero-length motion through the
// same virtual pointer every 20 s, so their timeout, longer than that, never fires. keepAwake
// holds only the system (logind) and lets it fire.
#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "headlesssway.h"
#include "mockqueries.h"
#include "tovaniprocess.h"
#include "waylandclients.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace MockQueries;
const QString row = QStringLiteral("sway 1.7 (Wayland)");
// Longer than the 20 s between the display holds' motions: held off only by the motion that
// repeats, not by the first one alone.
constexpr int displayTimeout = 25;
const QString heldByMotion = QStringLiteral(
    "swayidle timeout held off (input through the virtual pointer); system held (logind)");

// How often logind was asked for a lock.
int logindInhibitCalls(QDBusConnection bus) {
    return int(methodCalls(bus, QStringLiteral("org.freedesktop.login1"),
                           QStringLiteral("/org/freedesktop/login1"), "Inhibit")
                   .size());
}

class SwaySession {
public:
    ~SwaySession() {
        m_tovani.reset();
        if (m_swayidle.state() != QProcess::NotRunning) {
            m_swayidle.terminate();
            m_swayidle.waitForFinished(5000);
        }
    }
    bool start() {
        if (!m_sway.start()) {
            qWarning("%s", qPrintable(m_sway.error()));
            return false;
        }
        return m_system.startTemplate(QStringLiteral("logind"), true,
                                      QStringLiteral("org.freedesktop.login1")) &&
               m_session.startTrayHost();
    }
    bool launchTovani(const QVariantMap& settings) {
        m_tovani = std::make_unique<TovaniProcess>(m_session.address(), QStringLiteral("wayland"));
        m_tovani->setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), m_sway.socket());
        m_tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        m_tovani->setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        m_tovani->setEnvironment(QStringLiteral("DISPLAY"), QString());
        QVariantMap all{{QStringLiteral("hasCompletedOnboarding"), true},
                        {QStringLiteral("activateOnLaunch"), true}};
        all.insert(settings);
        m_tovani->setSettings(all);
        return m_tovani->launch();
    }
    // swayidle with one timeout, counted from now; each time it fires it notes a line.
    bool startSwayidle(int seconds) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_sway.socket());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
        m_swayidle.setProcessEnvironment(env);
        m_swayidle.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_swayidle.start(
            QStringLiteral("swayidle"),
            {QStringLiteral("timeout"), QString::number(seconds),
             QStringLiteral("echo idle >> ") + m_folder.filePath(QStringLiteral("idle"))});
        return m_swayidle.waitForStarted(5000);
    }
    int timeoutsFired() const {
        QFile file(m_folder.filePath(QStringLiteral("idle")));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
    TovaniProcess& tovani() { return *m_tovani; }
    HeadlessSway& sway() { return m_sway; }
    QDBusConnection systemBus() { return m_system.connect(QStringLiteral("sys")); }

private:
    QTemporaryDir m_folder;
    HeadlessSway m_sway;
    PrivateBus m_system;
    PrivateBus m_session;
    QProcess m_swayidle;
    std::unique_ptr<TovaniProcess> m_tovani;
};
} // namespace

class TestDesktopSway : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* program : {"sway", "swayidle"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not installed").arg(program)));
    }

    void modes_data() {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("keepAwake")
            << QVariantMap{{"mode", "keepAwake"}} << 6 << false
            << QStringLiteral("swayidle timeout fires; system held (logind)");
        QTest::newRow("displayAwake")
            << QVariantMap{{"mode", "displayAwake"}} << displayTimeout << true << heldByMotion;
        // The timeout is longer than the threshold, as smart mode is meant for.
        QTest::newRow("smart") << QVariantMap{{"mode", "smart"}, {"smartIdleThreshold", 5}}
                               << displayTimeout << true << heldByMotion;
        QTest::newRow("jiggler") << QVariantMap{{"mode", "jiggler"}, {"intervalSeconds", 5}} << 8
                                 << true
                                 << QStringLiteral("swayidle timeout held off (virtual pointer)");
    }

    void modes() {
        QFETCH(QVariantMap, settings);
        QFETCH(int, timeout);
        QFETCH(bool, held);
        QFETCH(QString, verdict);
        QElapsedTimer clock;
        clock.start();
        SwaySession s;
        QVERIFY(s.start());
        QVERIFY(s.launchTovani(settings));
        const QString column = settings.value(QStringLiteral("mode")).toString();
        if (column.endsWith(QLatin1String("Awake")))
            QTRY_COMPARE(inhibitorCount(s.systemBus()), 1);
        QVERIFY(s.startSwayidle(timeout));
        if (held) {
            QVERIFY(!QTest::qWaitFor([&] { return s.timeoutsFired() > 0; }, (timeout + 10) * 1000));
            if (column != QLatin1String("jiggler"))
                QCOMPARE(inhibitorCount(s.systemBus()), 1);
            // Engaged once: its own motion never counts as the user coming back.
            if (column == QLatin1String("smart"))
                QCOMPARE(logindInhibitCalls(s.systemBus()), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(s.timeoutsFired() > 0, (timeout + 10) * 1000);
            // What it holds, it holds through logind: the system stays awake.
            QCOMPARE(inhibitorCount(s.systemBus()), 1);
        }
        qInfo("%s / %s: %s (%lld ms)", qPrintable(row), qPrintable(column), qPrintable(verdict),
              clock.elapsed());
        DesktopMatrix::record(QStringLiteral("desktops"), row, column, verdict);

        // Stopped, the jiggler lets the timeout fire.
        if (column == QLatin1String("jiggler")) {
            QVERIFY(s.tovani().action(QStringLiteral("toggle")));
            QTRY_COMPARE(inhibitorCount(s.systemBus()), 0);
            QTRY_VERIFY_WITH_TIMEOUT(s.timeoutsFired() > 0, (timeout + 10) * 1000);
            DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("stopped"),
                                  QStringLiteral("swayidle timeout fires; nothing held"));
        }
        QVERIFY(s.tovani().quit());
    }

    // "Hold while full screen" with a window sway shows full screen: the session starts, and
    // holds what the display modes hold on sway.
    void fullScreen() {
        QElapsedTimer clock;
        clock.start();
        SwaySession s;
        QVERIFY(s.start());
        QVERIFY(s.launchTovani({{QStringLiteral("holdWhileFullScreen"), true},
                                {QStringLiteral("automaticMode"), QStringLiteral("displayAwake")},
                                {QStringLiteral("activateOnLaunch"), false}}));
        QProcess film;
        WaylandClients::startWindow(film, s.sway().socket(), QStringLiteral("film"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return s.sway().swaymsg(
                    {QStringLiteral("[title=\"film\"]"), QStringLiteral("focus")});
            },
            15000));
        QVERIFY(s.sway().swaymsg({QStringLiteral("fullscreen")}));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(s.systemBus()), 1, 10000);
        QVERIFY(s.startSwayidle(displayTimeout));
        QVERIFY(
            !QTest::qWaitFor([&] { return s.timeoutsFired() > 0; }, (displayTimeout + 10) * 1000));
        QCOMPARE(inhibitorCount(s.systemBus()), 1);
        const QString verdict = QStringLiteral("session starts; ") + heldByMotion;
        qInfo("%s / full screen: %s (%lld ms)", qPrintable(row), qPrintable(verdict),
              clock.elapsed());
        DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("full screen"),
                              verdict);
        film.kill();
        film.waitForFinished();
        QVERIFY(s.tovani().quit());
    }
};

QTEST_GUILESS_MAIN(TestDesktopSway)
#include "tst_desktopsway.moc"
