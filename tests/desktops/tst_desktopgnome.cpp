#include "desktopmatrix.h"
#include "headlessgnome.h"
#include "tovaniprocess.h"
#include "waylandconnection.h"

#include <QTest>
#include <memory>

namespace {
const QString row = QStringLiteral("GNOME 43 (Wayland)");
constexpr uint suspendFlag = 4;
constexpr uint idleFlag = 8;
constexpr uint presenceIdle = 3;
// gnome-session's presence turns idle after this without input.
constexpr int idleDelaySeconds = 5;
// An idle watch shorter than the idle time there is already: it fires at once unless idle is
// inhibited.
constexpr quint64 passedWatchMs = 1000;
// Long enough for mutter to fire a watch and for gnome-session's presence to turn idle.
constexpr int smartThresholdSeconds = 10;
constexpr quint64 smartThresholdMs = smartThresholdSeconds * 1000;
constexpr int settleMs = (idleDelaySeconds + 3) * 1000;

struct Gnome {
    HeadlessGnome gnome;
    std::unique_ptr<TovaniProcess> tovani;
};

// A session of `mode` in the real program.
std::unique_ptr<Gnome> startGnome(const QString& mode) {
    auto desktop = std::make_unique<Gnome>();
    desktop->gnome.setIdleDelaySeconds(idleDelaySeconds);
    if (!desktop->gnome.start()) {
        qWarning("%s", qPrintable(desktop->gnome.error()));
        return {};
    }
    auto& tovani = desktop->tovani = std::make_unique<TovaniProcess>(
        desktop->gnome.sessionBusAddress(), QStringLiteral("offscreen"));
    tovani->setWaylandSession(desktop->gnome.socket(), QStringLiteral("GNOME"),
                              desktop->gnome.systemBusAddress());
    tovani->setSettings({{QStringLiteral("hasCompletedOnboarding"), true},
                         {QStringLiteral("smartIdleThreshold"), smartThresholdSeconds},
                         {QStringLiteral("intervalSeconds"), 5}});
    if (!tovani->launchInMode(mode))
        return {};
    return desktop;
}

// Whether an idle watch whose interval has passed fires within the settling time. Mutter hears
// of an inhibitor from gnome-session a little after gnome-session reports it: a watch that
// fires is tried once more.
bool passedWatchFires(HeadlessGnome& gnome) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint id = gnome.addIdleWatch(passedWatchMs);
        if (!QTest::qWaitFor([&] { return gnome.firedWatches().contains(id); }, settleMs))
            return false;
    }
    return true;
}
} // namespace

// The real program in a real GNOME session (gnome-shell, gnome-session, the screen-saver
// proxy), each mode checked with the desktop's own idle consumers.
class TestDesktopGnome : public QObject {
    Q_OBJECT

private slots:
    // What each mode holds, as gnome-session and mutter see it. Debian 12's systemd (252) lets a
    // suspend lock block only idle suspend, so the system is held with the suspend flag, and the
    // display with the idle flag. The pointer nudger has no pointer access: GNOME gives none on
    // Wayland without the RemoteDesktop portal, and its screen-saver proxy answers
    // SimulateUserActivity with NotSupported, so the nudger must hold the display instead.
    void modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("suspend");
        QTest::addColumn<bool>("idle");
        QTest::newRow("keepAwake") << "keepAwake"
                                   << "keepAwake" << true << false;
        QTest::newRow("displayAwake") << "displayAwake"
                                      << "displayAwake" << true << true;
        QTest::newRow("smart") << "smart"
                               << "smart" << true << true;
        QTest::newRow("jiggler") << "jiggler"
                                 << "jiggler without pointer access" << false << true;
    }
    void modes() {
        QFETCH(QString, mode);
        QFETCH(QString, column);
        QFETCH(bool, suspend);
        QFETCH(bool, idle);
        auto desktop = startGnome(mode);
        QVERIFY(desktop);
        HeadlessGnome& gnome = desktop->gnome;
        // Smart holds once idle for its threshold (and while it cannot tell yet); nothing gives
        // the desktop input, so its idle time only grows. The nudger falls back at once.
        if (mode == QStringLiteral("smart"))
            QTRY_VERIFY_WITH_TIMEOUT(gnome.idleTimeMs() > smartThresholdMs + 2000, 30000);
        if (suspend)
            QTRY_VERIFY_WITH_TIMEOUT(gnome.sessionInhibits(suspendFlag), 30000);
        if (idle)
            QTRY_VERIFY_WITH_TIMEOUT(gnome.sessionInhibits(idleFlag), 30000);
        QCOMPARE(gnome.sessionInhibits(suspendFlag), suspend);
        QCOMPARE(gnome.sessionInhibits(idleFlag), idle);
        const QStringList inhibitors = gnome.inhibitors();
        QVERIFY2(!inhibitors.isEmpty(), "gnome-session lists no inhibitor");

        const bool watchFired = passedWatchFires(gnome);
        QCOMPARE(watchFired, !idle);
        // Presence: input makes it available, then it turns idle after idle-delay unless idle
        // is inhibited. (Input would end smart's engagement: not there.)
        QString presence;
        if (mode != QStringLiteral("smart")) {
            QVERIFY(gnome.giveInput());
            QTRY_COMPARE_WITH_TIMEOUT(gnome.presence(), 0u, 10000);
            const bool turnedIdle =
                QTest::qWaitFor([&] { return gnome.presence() == presenceIdle; }, settleMs);
            QCOMPARE(turnedIdle, !idle);
            presence = turnedIdle ? QStringLiteral("; presence turns idle")
                                  : QStringLiteral("; presence stays available");
        }
        QString verdict = suspend && idle
                              ? QStringLiteral("gnome-session: suspend and idle inhibited")
                          : suspend ? QStringLiteral("gnome-session: suspend inhibited")
                                    : QStringLiteral("gnome-session: idle inhibited");
        verdict += watchFired ? QStringLiteral("; mutter idle watches fire")
                              : QStringLiteral("; mutter idle watches held");
        verdict += presence;
        if (mode == QStringLiteral("smart"))
            verdict = QStringLiteral("once idle: ") + verdict;
        qInfo("%s: %s (inhibitors: %s)", qPrintable(column), qPrintable(verdict),
              qPrintable(inhibitors.join(QStringLiteral(", "))));
        DesktopMatrix::record(QStringLiteral("desktops"), row, column, verdict);
    }

    // A display-awake session ended by stop, quit and kill -9: gnome-session lists no inhibitor
    // of it any more and mutter's idle watches fire again.
    void everythingReleased_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("stop") << "stop";
        QTest::newRow("quit") << "quit";
        QTest::newRow("kill") << "kill";
    }
    void everythingReleased() {
        QFETCH(QString, ending);
        auto desktop = startGnome(QStringLiteral("displayAwake"));
        QVERIFY(desktop);
        HeadlessGnome& gnome = desktop->gnome;
        QTRY_VERIFY_WITH_TIMEOUT(gnome.sessionInhibits(idleFlag), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(gnome.sessionInhibits(suspendFlag), 30000);
        if (ending == QStringLiteral("stop"))
            QCOMPARE(desktop->tovani->run({QStringLiteral("--stop")}), 0);
        else if (ending == QStringLiteral("quit"))
            QVERIFY(desktop->tovani->quit());
        else
            desktop->tovani->kill();
        QTRY_VERIFY_WITH_TIMEOUT(gnome.inhibitors().isEmpty(), 15000);
        QVERIFY(!gnome.sessionInhibits(idleFlag));
        QVERIFY(!gnome.sessionInhibits(suspendFlag));
        QVERIFY(passedWatchFires(gnome));
        DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("stopped"),
                              QStringLiteral("gnome-session: no inhibitor left; mutter idle "
                                             "watches fire"));
    }

    // "While a window is full screen" needs the compositor's list of windows (wlroots' or
    // KWin's): gnome-shell offers neither to programs.
    void noWindowListForTheFullScreenWatch() {
        HeadlessGnome gnome;
        QVERIFY2(gnome.start(), qPrintable(gnome.error()));
        const auto connection = WaylandConnection::open(gnome.socket());
        QVERIFY(connection);
        const QStringList offered = connection->offered();
        QVERIFY(!offered.contains(QStringLiteral("zwlr_foreign_toplevel_manager_v1")));
        QVERIFY(!offered.contains(QStringLiteral("org_kde_plasma_window_management")));
        DesktopMatrix::record(QStringLiteral("desktops"), row, QStringLiteral("full screen"),
                              QStringLiteral("not available: no window list for programs"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopGnome)
#include "tst_desktopgnome.moc"
