// The real program killed with SIGKILL at random moments of its sessions, in every mode, on
// three kinds of desktop: nothing it held may outlive it, and the next start finds its settings.
// TOVANI_CRASH_KILLS sets how many kills (make soak runs many), TOVANI_CRASH_SEED the seed.
#include "mockdesktop.h"
#include "mockqueries.h"
#include "tovaniprocess.h"
#include "x11connection.h"
#include "x11desktop.h"
#include "x11pointer.h"
#include "xscreensaver.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTest>
#include <QThread>

namespace {
using namespace MockQueries;
enum class DesktopKind { bareX11, kde, gnome };

struct Desktop : MockDesktop {
    // Cookies of programs killed before: the mocks keep them, where a real server drops
    // them once the holder's connection has closed.
    int cookiesOfTheDead = 0;

    bool start(DesktopKind kind) {
        if (!startLogind())
            return false;
        if (kind == DesktopKind::kde)
            return startCookieService(powerManagement) && startCookieService(screenSaver);
        if (kind == DesktopKind::gnome)
            return startCookieService(gnomeSession) && startCookieService(screenSaver);
        return true;
    }
    // Whether the running program holds anything: a logind lock or a cookie.
    bool holding() { return inhibitorCount(systemBus) > 0 || cookiesOut() > cookiesOfTheDead; }
};

enum class Moment { startingUp, justToggled, holding, justStopped, midNudge };
const char* const modes[] = {"keepAwake", "displayAwake", "smart", "jiggler"};
const QPointF pointerHome(400, 400);

QString describe(const QString& mode, Moment moment, int jitterUs) {
    static const char* const names[] = {"starting up", "just toggled", "holding", "just stopped",
                                        "mid-nudge"};
    return QStringLiteral("%1, %2 +%3us").arg(mode, names[int(moment)]).arg(jitterUs);
}
} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        X11Connection::setAllowed(true);
        QTRY_VERIFY_WITH_TIMEOUT(X11Connection::display(), 15000);
    }

    void killedAtRandomMoments_data() {
        QTest::addColumn<DesktopKind>("kind");
        QTest::newRow("bare X11: logind and the X screen saver") << DesktopKind::bareX11;
        QTest::newRow("KDE: PowerManagement and ScreenSaver") << DesktopKind::kde;
        QTest::newRow("GNOME: SessionManager and ScreenSaver") << DesktopKind::gnome;
    }

    void killedAtRandomMoments() {
        QFETCH(DesktopKind, kind);
        const int kills = (qEnvironmentVariableIntValue("TOVANI_CRASH_KILLS") ?: 10) / 3 + 1;
        const quint32 seed =
            quint32(qEnvironmentVariableIntValue("TOVANI_CRASH_SEED") ?: 18) + quint32(kind);
        qInfo("seed %u, %d kills", seed, kills);
        QRandomGenerator random(seed);

        Desktop d;
        QVERIFY(d.start(kind));
        X11Pointer pointer;
        TovaniProcess program(d.session.address(), QStringLiteral("xcb"));
        program.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), d.system.address());
        program.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        const QVariantMap kept{{"hasCompletedOnboarding", true},
                               {"intervalSeconds", 5},
                               {"onlyWhenIdle", false},
                               {"smartIdleThreshold", 10},
                               {"customDurationMinutes", 77}};
        program.setSettings(kept);

        for (int kill = 0; kill < kills; ++kill) {
            // Every mode in turn; smart mode killed once engaged (or just after its stop).
            const QString mode = modes[(kill + int(kind)) % 4];
            const bool jiggler = mode == QLatin1String("jiggler");
            const Moment moment = jiggler                          ? Moment::midNudge
                                  : mode == QLatin1String("smart") ? Moment(2 + random.bounded(2))
                                                                   : Moment(random.bounded(4));
            const int distance = random.bounded(1, 11);
            const int jitterUs = moment == Moment::midNudge ? 0 : random.bounded(20000);
            const QString what = describe(mode, moment, jitterUs);
            qInfo("kill %d: %s", kill + 1, qPrintable(what));

            program.setSettings({{"mode", mode},
                                 {"moveDistance", distance},
                                 {"activateOnLaunch", moment == Moment::startingUp}});
            if (jiggler)
                QVERIFY(X11Desktop::xdotool({"mousemove", "400", "400"}));
            QVERIFY2(program.launch(), qPrintable(what));
            const qint64 pid = program.pid();

            if (moment != Moment::startingUp)
                QVERIFY(program.action(QStringLiteral("toggle")));
            if (moment == Moment::holding || moment == Moment::justStopped) {
                // Smart mode holds once the X server has been idle for its threshold.
                QTRY_VERIFY_WITH_TIMEOUT(d.holding(), 20000);
            }
            if (moment == Moment::justStopped)
                QVERIFY(program.action(QStringLiteral("toggle")));
            if (moment == Moment::midNudge) {
                // A nudge is away for a moment only: looked for closely.
                QVERIFY(QTest::qWaitFor(
                    [&] { return pointer.pointerLocation() != std::optional(pointerHome); },
                    15000));
            }
            QThread::usleep(ulong(jitterUs));
            program.kill();

            // Everything it held died with it.
            QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
            // Servers drop a client's cookies when its connections close.
            QTRY_COMPARE_WITH_TIMEOUT(d.connectionsOf(pid), 0, 10000);
            d.cookiesOfTheDead = d.cookiesOut();
            if (mode == QLatin1String("displayAwake") || mode == QLatin1String("smart")) {
                // No suspension is left: the saver comes on (and is put back after).
                XScreenSaver xserver;
                xserver.activateAfterOneSecond();
                QTRY_COMPARE_WITH_TIMEOUT(xserver.state(), XScreenSaver::State::on, 10000);
            }
            if (jiggler) {
                const auto at = pointer.pointerLocation();
                QVERIFY(at);
                QVERIFY2(qAbs(at->x() - pointerHome.x()) <= distance &&
                             qAbs(at->y() - pointerHome.y()) <= distance,
                         qPrintable(QStringLiteral("%1: pointer at %2,%3, distance %4")
                                        .arg(what)
                                        .arg(at->x())
                                        .arg(at->y())
                                        .arg(distance)));
            }
            for (auto it = kept.begin(); it != kept.end(); ++it)
                QCOMPARE(program.setting(it.key()).toString(), it.value().toString());
        }

        // The next start works as ever: a session holds and a quit lets go.
        program.setSettings({{"mode", "keepAwake"}, {"activateOnLaunch", false}});
        QVERIFY(program.launch());
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_VERIFY(d.holding());
        QVERIFY(program.quit());
        QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
        QCOMPARE(d.cookiesOut(), d.cookiesOfTheDead);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
