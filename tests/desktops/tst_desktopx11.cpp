// The real program in an X11 session with the screen lockers people run there: xss-lock, which
// locks when the X server's screen saver comes on, and xscreensaver 6, which watches input
// itself and hears programs through xscreensaver-systemd's org.freedesktop.ScreenSaver. Each
// mode keeps the screen from locking or lets it lock as it promises, and stopping, quitting or
// a crash gives the locker back its lock.
#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "ewmhclient.h"
#include "mockqueries.h"
#include "ownxserver.h"
#include "tovaniprocess.h"
#include "x11desktop.h"
#include "xscreensaver.h"

#include <QDBusInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
enum class Locker { xssLock, xscreensaver };
} // namespace
Q_DECLARE_METATYPE(Locker)

namespace {
using namespace MockQueries;

QString rowName(Locker locker) {
    return locker == Locker::xssLock ? QStringLiteral("X11 with xss-lock")
                                     : QStringLiteral("X11 with xscreensaver 6");
}

// An X11 session of the test's own: its X server and window manager, logind with the user's
// session on a system bus, a session bus with a tray host, the locker, and Tovani.
class LockerSession {
public:
    LockerSession(Locker locker, int lockAfterSeconds)
        : m_locker(locker)
        , m_lockAfter(lockAfterSeconds) {}
    ~LockerSession() {
        m_tovani.reset();
        if (m_lockerProcess) {
            m_lockerProcess->terminate();
            if (!m_lockerProcess->waitForFinished(5000))
                m_lockerProcess->kill();
            m_lockerProcess->waitForFinished(2000);
        }
        m_saver.reset(); // before its server goes
    }

    bool start(const QStringList& serverArguments = {}) {
        if (!m_x.start(serverArguments))
            return false;
        if (!OwnXServer::onDisplay(m_x.display(), [&] { return m_desktop.start(); }))
            return false;
        m_saver =
            OwnXServer::onDisplay(m_x.display(), [] { return std::make_unique<XScreenSaver>(); });
        QDBusConnection systemBus = m_system.connect(QStringLiteral("sys"));
        // The user's session, which xss-lock looks up for the process it runs in.
        if (!m_system.startTemplate(QStringLiteral("logind"), true,
                                    QStringLiteral("org.freedesktop.login1")) ||
            !addMethod(systemBus, QStringLiteral("org.freedesktop.login1"),
                       QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
                       QStringLiteral("ret = '/org/freedesktop/login1/session/c1'")))
            return false;
        QDBusInterface logind(QStringLiteral("org.freedesktop.login1"),
                              QStringLiteral("/org/freedesktop/login1"),
                              QStringLiteral("org.freedesktop.DBus.Mock"), systemBus);
        if (logind
                .call(QStringLiteral("AddSession"), QStringLiteral("c1"), QStringLiteral("seat0"),
                      quint32(::getuid()), QStringLiteral("user"), true)
                .type() != QDBusMessage::ReplyMessage)
            return false;
        if (!m_session.startTrayHost())
            return false;
        return m_locker == Locker::xssLock ? startXssLock() : startXscreensaver();
    }

    // Tovani, started with a session of `mode` running.
    bool launchTovani(const QVariantMap& settings) {
        m_tovani = std::make_unique<TovaniProcess>(m_session.address(), QStringLiteral("xcb"));
        m_tovani->setEnvironment(QStringLiteral("DISPLAY"), m_x.display());
        m_tovani->setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        m_tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        QVariantMap all{{QStringLiteral("hasCompletedOnboarding"), true},
                        {QStringLiteral("activateOnLaunch"), true}};
        all.insert(settings);
        m_tovani->setSettings(all);
        return m_tovani->launch();
    }
    TovaniProcess& tovani() { return *m_tovani; }
    QString display() const { return m_x.display(); }
    QDBusConnection systemBus() { return m_system.connect(QStringLiteral("sys")); }

    // The screen unlocked and the idle time counted from now, as after the user came back.
    void unlock() {
        if (m_locker == Locker::xssLock) {
            m_locksSeen = lockCount();
            m_saver->reset();
        } else {
            xscreensaverCommand(QStringLiteral("-deactivate"));
        }
    }
    bool isLocked() {
        if (m_locker == Locker::xssLock)
            return lockCount() > m_locksSeen;
        return xscreensaverCommand(QStringLiteral("-time")).contains(QLatin1String(" blanked"));
    }
    // Whether the screen locks within the locker's time and a little more.
    bool locksInTime() {
        return QTest::qWaitFor([this] { return isLocked(); }, (m_lockAfter + 10) * 1000);
    }
    // Whether it stays unlocked for `seconds`.
    bool staysUnlockedFor(int seconds) {
        return !QTest::qWaitFor([this] { return isLocked(); }, seconds * 1000);
    }
    // What xscreensaver said; empty for xss-lock.
    QString lockerLog() const {
        QFile file(m_folder.filePath(QStringLiteral("locker.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    int lockerLogCount(const QString& text) const { return int(lockerLog().count(text)); }

private:
    QProcessEnvironment lockerEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_x.display());
        env.insert(QStringLiteral("HOME"), m_folder.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        env.remove(QStringLiteral("XDG_SESSION_ID"));
        return env;
    }
    void startLocker(const QString& program, const QStringList& arguments) {
        m_lockerProcess = std::make_unique<QProcess>();
        m_lockerProcess->setProcessEnvironment(lockerEnvironment());
        m_lockerProcess->setStandardOutputFile(m_folder.filePath(QStringLiteral("locker.log")));
        m_lockerProcess->setProcessChannelMode(QProcess::MergedChannels);
        m_lockerProcess->start(program, arguments);
    }
    int lockCount() const {
        QFile file(m_folder.filePath(QStringLiteral("locks")));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
    bool startXssLock() {
        // The "lock screen" notes each lock in a file and ends, as an unlock would.
        startLocker(
            QStringLiteral("xss-lock"),
            {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("echo locked >> ") + m_folder.filePath(QStringLiteral("locks"))});
        if (!m_lockerProcess->waitForStarted(5000))
            return false;
        // Up once it has found the session and holds its sleep delay; the saver comes on only
        // after that, or it gives up.
        const bool up = QTest::qWaitFor(
            [this] {
                const auto held = logindInhibitors(systemBus());
                return std::any_of(held.begin(), held.end(), [](const Inhibitor& i) {
                    return i.who.contains(QLatin1String("xss-lock"));
                });
            },
            15000);
        if (!up)
            return false;
        m_saver->activateAfter(m_lockAfter);
        return true;
    }
    bool startXscreensaver() {
        QFile config(m_folder.filePath(QStringLiteral(".xscreensaver")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral("timeout: 0:00:%1\nlock: False\nmode: blank\nsplash: False\n"
                                    "fade: False\nunfade: False\n")
                         .arg(m_lockAfter, 2, 10, QLatin1Char('0'))
                         .toLatin1());
        config.close();
        // It starts xscreensaver-systemd itself, which serves org.freedesktop.ScreenSaver.
        startLocker(QStringLiteral("xscreensaver"),
                    {QStringLiteral("-no-splash"), QStringLiteral("-verbose")});
        return m_lockerProcess->waitForStarted(5000) &&
               m_session.waitForName(QStringLiteral("org.freedesktop.ScreenSaver"), 15000) &&
               QTest::qWaitFor(
                   [this] {
                       return xscreensaverCommand(QStringLiteral("-time"))
                           .contains(QLatin1String("blanked"));
                   },
                   10000);
    }
    QString xscreensaverCommand(const QString& command) const {
        QProcess p;
        p.setProcessEnvironment(lockerEnvironment());
        p.start(QStringLiteral("xscreensaver-command"), {command});
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }

    Locker m_locker;
    int m_lockAfter;
    QTemporaryDir m_folder;
    OwnXServer m_x;
    X11Desktop m_desktop;
    std::unique_ptr<XScreenSaver> m_saver;
    PrivateBus m_system;
    PrivateBus m_session;
    std::unique_ptr<QProcess> m_lockerProcess;
    std::unique_ptr<TovaniProcess> m_tovani;
    int m_locksSeen = 0;
};

const QString inhibitedByTovani = QStringLiteral("inhibited by \"Tovani\"");
} // namespace

class TestDesktopX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* program : {"xss-lock", "xscreensaver", "openbox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QFAIL(
                    qPrintable(QStringLiteral("%1 is not installed (scripts/packages-desktops.txt)")
                                   .arg(QString::fromLatin1(program))));
    }

    void modes_data() {
        QTest::addColumn<Locker>("locker");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("lockAfter");
        QTest::addColumn<bool>("withPointer");
        const QVariantMap smart{{"mode", "smart"}, {"smartIdleThreshold", 10}};
        const QVariantMap jiggler{{"mode", "jiggler"}, {"intervalSeconds", 5}};
        for (Locker locker : {Locker::xssLock, Locker::xscreensaver}) {
            const QString name = locker == Locker::xssLock ? "xss-lock " : "xscreensaver ";
            QTest::newRow(qPrintable(name + "keepAwake"))
                << locker << "keepAwake" << QVariantMap{{"mode", "keepAwake"}} << 6 << true;
            QTest::newRow(qPrintable(name + "displayAwake"))
                << locker << "displayAwake" << QVariantMap{{"mode", "displayAwake"}} << 6 << true;
            // The locker's time is longer than the threshold, as smart mode is meant for.
            QTest::newRow(qPrintable(name + "smart")) << locker << "smart" << smart << 14 << true;
            QTest::newRow(qPrintable(name + "jiggler"))
                << locker << "jiggler" << jiggler << 8 << true;
            QTest::newRow(qPrintable(name + "jiggler without XTEST"))
                << locker << "jiggler without pointer access" << jiggler << 8 << false;
        }
    }

    void modes() {
        QFETCH(Locker, locker);
        QFETCH(QString, column);
        QFETCH(QVariantMap, settings);
        QFETCH(int, lockAfter);
        QFETCH(bool, withPointer);
        QElapsedTimer clock;
        clock.start();
        LockerSession s(locker, lockAfter);
        QVERIFY(s.start(withPointer
                            ? QStringList()
                            : QStringList{QStringLiteral("-extension"), QStringLiteral("XTEST")}));
        QVERIFY(s.launchTovani(settings));
        s.unlock();
        const QString mode = settings.value(QStringLiteral("mode")).toString();
        QString verdict;
        if (mode == QLatin1String("keepAwake")) {
            QTRY_COMPARE(inhibitorCount(s.systemBus()), 1);
            // The system is kept awake, the display not: the locker locks in its time. (The
            // session then pauses while xss-lock's LockedHint says the screen is locked.)
            QVERIFY(s.locksInTime());
            QCOMPARE(s.lockerLogCount(inhibitedByTovani), 0);
            verdict = locker == Locker::xssLock ? "xss-lock locks; system held (logind)"
                                                : "xscreensaver blanks; system held (logind)";
        } else if (locker == Locker::xssLock) {
            // Past the time the saver would come on (the threshold too, for smart).
            const bool held = s.staysUnlockedFor(lockAfter + 6);
            verdict = held ? "xss-lock held off" : "xss-lock locks";
            if (!withPointer)
                verdict += " (activity told to the X server)";
            if (withPointer)
                QVERIFY2(held, "xss-lock locked");
        } else {
            // xscreensaver-systemd resets xscreensaver's timer at an inhibit and then once a
            // while, longer than a test can wait: what it says shows the hold.
            if (mode == QLatin1String("jiggler")) {
                const bool held = s.staysUnlockedFor(lockAfter + 6);
                verdict = held ? "xscreensaver held off"
                          : withPointer
                              ? "xscreensaver blanks"
                              // Without XTEST only the X server's saver and SimulateUserActivity
                              // hear of activity; xscreensaver 6 watches input and offers neither.
                              : "not held: xscreensaver 6 hears no activity without XTEST";
                if (withPointer)
                    QVERIFY2(held, qPrintable(s.lockerLog()));
            } else {
                QVERIFY2(QTest::qWaitFor([&] { return s.lockerLogCount(inhibitedByTovani) > 0; },
                                         (lockAfter + 6) * 1000),
                         qPrintable(s.lockerLog()));
                verdict = "xscreensaver: inhibited by Tovani";
            }
        }
        qInfo("%s / %s: %s (%lld ms)", qPrintable(rowName(locker)), qPrintable(column),
              qPrintable(verdict), clock.elapsed());
        DesktopMatrix::record(QStringLiteral("desktops"), rowName(locker), column, verdict);
        QVERIFY(s.tovani().quit());
    }

    // Holding the display, then stopped, quit and killed: after each the locker locks in its
    // time again.
    void releases_data() {
        QTest::addColumn<Locker>("locker");
        QTest::newRow("xss-lock") << Locker::xssLock;
        QTest::newRow("xscreensaver") << Locker::xscreensaver;
    }

    void releases() {
        QFETCH(Locker, locker);
        QElapsedTimer clock;
        clock.start();
        const int lockAfter = 6;
        LockerSession s(locker, lockAfter);
        QVERIFY(s.start());
        const QVariantMap displayAwake{{QStringLiteral("mode"), QStringLiteral("displayAwake")}};
        const auto held = [&] {
            s.unlock();
            if (locker == Locker::xssLock)
                return s.staysUnlockedFor(lockAfter + 3);
            return QTest::qWaitFor([&] { return s.lockerLogCount(inhibitedByTovani) > 0; }, 10000);
        };
        const auto released = [&](const QString& farewell) {
            s.unlock();
            if (!s.locksInTime())
                return false;
            return locker == Locker::xssLock ||
                   QTest::qWaitFor([&] { return s.lockerLogCount(farewell) > 0; }, 10000);
        };

        // A session holds once logind shows its lock and the locker heard of it.
        const auto launchHolding = [&] {
            const int before = s.lockerLogCount(inhibitedByTovani);
            return s.launchTovani(displayAwake) &&
                   QTest::qWaitFor([&] { return inhibitorCount(s.systemBus()) == 1; }, 10000) &&
                   (locker == Locker::xssLock ||
                    QTest::qWaitFor([&] { return s.lockerLogCount(inhibitedByTovani) > before; },
                                    10000));
        };

        QVERIFY(launchHolding());
        QVERIFY(held());
        QVERIFY(s.tovani().action(QStringLiteral("toggle")));
        QVERIFY2(released(QStringLiteral("uninhibited by \"Tovani\"")), qPrintable(s.lockerLog()));
        QVERIFY(s.tovani().quit());

        QVERIFY(launchHolding());
        QVERIFY(s.tovani().quit());
        QVERIFY2(released(QStringLiteral("uninhibited by \"Tovani\"")), qPrintable(s.lockerLog()));

        QVERIFY(launchHolding());
        s.tovani().kill();
        QVERIFY2(released(QStringLiteral("for inhibiting app \"Tovani\" has died")),
                 qPrintable(s.lockerLog()));
        const QString verdict =
            locker == Locker::xssLock
                ? "xss-lock locks again (stop, quit, kill -9)"
                : "xscreensaver uninhibited, blanks again (stop, quit, kill -9)";
        qInfo("%s / stopped: %s (%lld ms)", qPrintable(rowName(locker)), qPrintable(verdict),
              clock.elapsed());
        DesktopMatrix::record(QStringLiteral("desktops"), rowName(locker),
                              QStringLiteral("stopped"), verdict);
    }

    // A full-screen window holds the display while "Hold while full screen" is on: the locker
    // is held off while it is full screen and locks once it is not.
    void fullScreen_data() { releases_data(); }

    void fullScreen() {
        QFETCH(Locker, locker);
        QElapsedTimer clock;
        clock.start();
        const int lockAfter = 6;
        LockerSession s(locker, lockAfter);
        QVERIFY(s.start());
        QVERIFY(s.launchTovani({{QStringLiteral("holdWhileFullScreen"), true},
                                {QStringLiteral("automaticMode"), QStringLiteral("displayAwake")},
                                {QStringLiteral("activateOnLaunch"), false}}));
        EwmhClient client(s.display());
        const xcb_window_t film = client.open();
        QVERIFY(film);
        QVERIFY(client.setFullScreen(film, true));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(s.systemBus()), 1, 10000);
        s.unlock();
        if (locker == Locker::xssLock)
            QVERIFY(s.staysUnlockedFor(lockAfter + 3));
        else
            QTRY_VERIFY(s.lockerLogCount(inhibitedByTovani) > 0);
        QVERIFY(client.setFullScreen(film, false));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(s.systemBus()), 0, 10000);
        s.unlock();
        QVERIFY(s.locksInTime());
        const QString verdict = locker == Locker::xssLock
                                    ? "xss-lock held off while full screen"
                                    : "xscreensaver: inhibited by Tovani while full screen";
        qInfo("%s / full screen: %s (%lld ms)", qPrintable(rowName(locker)), qPrintable(verdict),
              clock.elapsed());
        DesktopMatrix::record(QStringLiteral("desktops"), rowName(locker),
                              QStringLiteral("full screen"), verdict);
        QVERIFY(s.tovani().quit());
    }
};

QTEST_GUILESS_MAIN(TestDesktopX11)
#include "tst_desktopx11.moc"
