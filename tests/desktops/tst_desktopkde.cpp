#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "headlesskwin.h"
#include "testuser.h"
#include "tovaniprocess.h"
#include "waylandclients.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>
#include <vector>

namespace {
const QString row = QStringLiteral("KDE Plasma 5.27 (Wayland)");
constexpr uint suspendPolicy = 1;
constexpr uint screenPolicy = 4;
// The locker's shortest timeout is a minute; nothing gives the virtual KWin input, so it locks
// a minute after it came up unless something holds it off.
constexpr int lockMs = 60000;
constexpr int pastLockMs = lockMs + 20000;
// swayidle's timeout: a third-party idle client over ext-idle-notify.
const QString swayidleSeconds = QStringLiteral("5");

// One Plasma desktop with the real program in it. Several run at once, so that the lock's
// minute passes once for all of them.
struct Plasma {
    PrivateBus system;
    HeadlessKwin kwin;
    std::unique_ptr<TovaniProcess> tovani;
    QProcess swayidle;
    QElapsedTimer since; // since KWin came up: its idle time, as nothing gives it input
    QString mode;

    ~Plasma() { TestUser::stop(swayidle); }

    QByteArray swayidleSaid; // its commands' lines

    bool swayidleSaw(const QByteArray& word) {
        swayidleSaid += swayidle.readAllStandardOutput();
        return swayidleSaid.contains(word);
    }
};

// A desktop with a session of `mode` in the real program.
std::unique_ptr<Plasma> startPlasma(const QString& mode) {
    auto plasma = std::make_unique<Plasma>();
    plasma->mode = mode;
    if (!plasma->system.startTemplate(QStringLiteral("logind"), true,
                                      QStringLiteral("org.freedesktop.login1")))
        return {};
    plasma->kwin.setLockAfterMinutes(1);
    plasma->kwin.setPowerDevil(true);
    if (!plasma->kwin.start()) {
        qWarning("%s", qPrintable(plasma->kwin.error()));
        return {};
    }
    plasma->since.start();
    plasma->kwin.startClient(plasma->swayidle, QStringLiteral("swayidle"),
                             {QStringLiteral("-w"), QStringLiteral("timeout"), swayidleSeconds,
                              QStringLiteral("echo idle"), QStringLiteral("resume"),
                              QStringLiteral("echo active")});
    auto& tovani = plasma->tovani =
        std::make_unique<TovaniProcess>(plasma->kwin.busAddress(), QStringLiteral("offscreen"));
    tovani->setWaylandSession(plasma->kwin.socket(), QStringLiteral("KDE"),
                              plasma->system.address());
    tovani->setSettings({{QStringLiteral("hasCompletedOnboarding"), true},
                         {QStringLiteral("smartIdleThreshold"), 10},
                         {QStringLiteral("intervalSeconds"), 10}});
    if (!tovani->launchInMode(mode))
        return {};
    return plasma;
}

// "active", or "paused REASON", as the program tells it.
QString sessionState(const TovaniProcess& tovani) {
    const auto ran = tovani.runCapturing({QStringLiteral("--status"), QStringLiteral("--json")});
    const QJsonObject status = QJsonDocument::fromJson(ran.out.toUtf8()).object();
    const QString state = status.value(QStringLiteral("state")).toString();
    return state == QStringLiteral("paused")
               ? state + u' ' + status.value(QStringLiteral("pauseReason")).toString()
               : state;
}

QString policies(bool suspend, bool screen) {
    if (suspend && screen)
        return QStringLiteral("PowerDevil: suspend and screen inhibited");
    if (suspend)
        return QStringLiteral("PowerDevil: suspend inhibited; screen may dim");
    if (screen)
        return QStringLiteral("PowerDevil: screen inhibited");
    return QStringLiteral("PowerDevil: nothing inhibited");
}
} // namespace

// The real program in a real Plasma session (KWin, its screen locker, PowerDevil), each mode
// checked with the desktop's own idle consumers.
class TestDesktopKde : public QObject {
    Q_OBJECT

private slots:
    // Every mode at once, each on its own desktop, over the lock's minute: PowerDevil's policy
    // agent holds what the mode promises; the lock comes only where the display is not held
    // (which shows the locker works at all); swayidle is told what KWin tells it.
    void modesOverTheLockTimeout() {
        struct Expected {
            QString mode;
            QString column;
            bool suspend, screen, lockHeldOff;
        };
        const Expected expected[] = {
            {QStringLiteral("keepAwake"), QStringLiteral("keepAwake"), true, false, false},
            {QStringLiteral("displayAwake"), QStringLiteral("displayAwake"), true, true, true},
            {QStringLiteral("smart"), QStringLiteral("smart"), true, true, true},
            // No pointer access on KWin without the portal: the nudges become activity KWin is
            // told of (org_kde_kwin_idle, org.freedesktop.ScreenSaver).
            {QStringLiteral("jiggler"), QStringLiteral("jiggler without pointer access"), false,
             false, true},
        };
        std::vector<std::unique_ptr<Plasma>> desktops;
        for (const Expected& e : expected) {
            desktops.push_back(startPlasma(e.mode));
            QVERIFY2(desktops.back(), qPrintable(e.mode));
        }
        // PowerDevil applies an inhibition about 5 s after it is asked; smart engages after its
        // 10 s threshold.
        for (size_t i = 0; i < desktops.size(); ++i) {
            Plasma& p = *desktops[i];
            if (expected[i].suspend)
                QTRY_VERIFY2_WITH_TIMEOUT(p.kwin.powerDevilInhibits(suspendPolicy),
                                          qPrintable(p.mode), 40000);
            if (expected[i].screen)
                QTRY_VERIFY2_WITH_TIMEOUT(p.kwin.powerDevilInhibits(screenPolicy),
                                          qPrintable(p.mode), 40000);
        }
        for (auto& p : desktops)
            QTRY_VERIFY_WITH_TIMEOUT(p->since.elapsed() > pastLockMs, pastLockMs + 30000);
        for (size_t i = 0; i < desktops.size(); ++i) {
            Plasma& p = *desktops[i];
            const Expected& e = expected[i];
            QString lock = QStringLiteral("lock held off");
            if (e.lockHeldOff) {
                QVERIFY2(!p.kwin.screenLocked(), qPrintable(e.mode));
                QCOMPARE(p.kwin.powerDevilInhibits(suspendPolicy), e.suspend);
                QCOMPARE(p.kwin.powerDevilInhibits(screenPolicy), e.screen);
            } else {
                // The session pauses while the screen is locked, and lets go meanwhile.
                QTRY_VERIFY2_WITH_TIMEOUT(p.kwin.screenLocked(), qPrintable(e.mode), 30000);
                QTRY_COMPARE_WITH_TIMEOUT(sessionState(*p.tovani),
                                          QStringLiteral("paused screenLocked"), 15000);
                QTRY_VERIFY_WITH_TIMEOUT(!p.kwin.powerDevilInhibits(suspendPolicy), 30000);
                lock = QStringLiteral("locks, and the session pauses while locked");
            }
            QVERIFY(p.tovani->isResponding());
            // KWin does not hold its ext-idle-notify timers for an inhibitor; activity it is
            // told of resets them.
            const bool idled = p.swayidleSaw("idle");
            const bool resumed = p.swayidleSaw("active");
            const QString third = !idled    ? QStringLiteral("swayidle held")
                                  : resumed ? QStringLiteral("swayidle idle between nudges")
                                            : QStringLiteral("swayidle idle anyway");
            QString verdict = policies(e.suspend, e.screen) + QStringLiteral("; ") + lock +
                              QStringLiteral("; ") + third;
            if (e.mode == QStringLiteral("smart"))
                verdict = QStringLiteral("once idle: ") + verdict;
            if (e.mode == QStringLiteral("jiggler"))
                verdict =
                    QStringLiteral("activity told to KWin; ") + lock + QStringLiteral("; ") + third;
            qInfo("%s: %s", qPrintable(e.column), qPrintable(verdict));
            DesktopMatrix::record(QStringLiteral("desktops"), row, e.column, verdict);
        }
    }

    // A display-awake session ended by stop, quit and kill -9, each on its own desktop: PowerDevil
    // lets go of both policies and the lock comes at its minute.
    void everythingReleased() {
        const QStringList endings{QStringLiteral("stop"), QStringLiteral("quit"),
                                  QStringLiteral("kill")};
        std::vector<std::unique_ptr<Plasma>> desktops;
        for (const QString& ending : endings) {
            desktops.push_back(startPlasma(QStringLiteral("displayAwake")));
            QVERIFY2(desktops.back(), qPrintable(ending));
        }
        // Each ended as soon as it holds, well before its lock's minute.
        for (qsizetype i = 0; i < endings.size(); ++i) {
            Plasma& p = *desktops[size_t(i)];
            QTRY_VERIFY_WITH_TIMEOUT(p.kwin.powerDevilInhibits(suspendPolicy), 40000);
            QTRY_VERIFY_WITH_TIMEOUT(p.kwin.powerDevilInhibits(screenPolicy), 40000);
            QVERIFY2(p.since.elapsed() < lockMs - 10000, "too late to see the lock come");
            if (endings[i] == QStringLiteral("stop"))
                QCOMPARE(p.tovani->run({QStringLiteral("--stop")}), 0);
            else if (endings[i] == QStringLiteral("quit"))
                QVERIFY(p.tovani->quit());
            else
                p.tovani->kill();
        }
        for (qsizetype i = 0; i < endings.size(); ++i) {
            Plasma& p = *desktops[size_t(i)];
            QTRY_VERIFY2_WITH_TIMEOUT(!p.kwin.powerDevilInhibits(suspendPolicy),
                                      qPrintable(endings[i]), 30000);
            QTRY_VERIFY2_WITH_TIMEOUT(!p.kwin.powerDevilInhibits(screenPolicy),
                                      qPrintable(endings[i]), 30000);
        }
        for (qsizetype i = 0; i < endings.size(); ++i)
            QTRY_VERIFY2_WITH_TIMEOUT(desktops[size_t(i)]->kwin.screenLocked(),
                                      qPrintable(endings[i]), pastLockMs + 30000);
        DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("stopped"),
                              QStringLiteral("PowerDevil: all released; locks on time"));
    }

    // "While a window is full screen": KWin lists its windows to the program through the
    // launcher entry it installs (its X-KDE-Wayland-Interfaces, found by the program's path);
    // a window made full screen holds the display awake, and made normal lets it go.
    void fullScreenWindowHoldsTheDisplay() {
        QFile template_(QStringLiteral(TOVANI_LAUNCHER_ENTRY));
        QVERIFY(template_.open(QIODevice::ReadOnly));
        QByteArray entry = template_.readAll();
        entry.replace("@CMAKE_INSTALL_FULL_BINDIR@/tovani", TOVANI_BINARY);
        PrivateBus system;
        QVERIFY(system.startTemplate(QStringLiteral("logind"), true,
                                     QStringLiteral("org.freedesktop.login1")));
        HeadlessKwin kwin;
        kwin.addApplication(QStringLiteral("app.tovani.Tovani.desktop"), entry);
        kwin.setPowerDevil(true);
        QVERIFY2(kwin.start(), qPrintable(kwin.error()));
        TovaniProcess tovani(kwin.busAddress(), QStringLiteral("offscreen"));
        tovani.setWaylandSession(kwin.socket(), QStringLiteral("KDE"), system.address());
        tovani.setSettings({{QStringLiteral("hasCompletedOnboarding"), true},
                            {QStringLiteral("holdWhileFullScreen"), true}});
        QVERIFY(tovani.launch());

        QProcess window;
        WaylandClients::startWindow(window, kwin.socket(), QStringLiteral("slides"));
        QVERIFY(window.waitForStarted(5000));
        window.write("fullscreen\n");
        QTRY_VERIFY_WITH_TIMEOUT(kwin.powerDevilInhibits(screenPolicy), 40000);
        QCOMPARE(sessionState(tovani), QStringLiteral("active"));
        window.write("normal\n");
        QTRY_VERIFY_WITH_TIMEOUT(!kwin.powerDevilInhibits(screenPolicy), 40000);
        window.kill();
        window.waitForFinished(5000);
        DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("full screen"),
                              QStringLiteral("KWin window list: display held while full screen"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopKde)
#include "tst_desktopkde.moc"
