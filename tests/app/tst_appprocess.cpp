// The real program as a process, on private buses with mock desktop services.
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "schedulerule.h"
#include "translations.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <csignal>

namespace {
using namespace MockQueries;
// Runs the built Tovani as a separate process and judges it only from outside. Each test makes a
// Desktop, which holds two private buses with mock services and a settings folder, prepares
// settings and mock state, and then launches the program. It is driven by D-Bus actions, further
// command lines, mock signals or Unix signals. The results are read back as the number of
// inhibitors held at the logind mock, the notifications shown, and exit codes. As the program
// works on its own time, expected changes are polled for, not checked at once.
const QString appId = QStringLiteral("app.tovani.Tovani");
const QString appPath = QStringLiteral("/app/tovani/Tovani");

// A notification's text as the program words it, in the language it shows it in.
QString notice(const char* source) {
    // Looks the text up at the time of the call, so the catalogue must be installed first; without
    // a translation the source text itself comes back.
    return QCoreApplication::translate("SessionController", source);
}

// Tovani with its own settings folder, on the given buses.
struct Desktop {
    // The buses stand before the connections made from them, because members are initialised in
    // the order of declaration.
    PrivateBus system;
    PrivateBus session;
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
    QDBusConnection sessionBus = session.connect(QStringLiteral("ses"));
    QTemporaryDir config;

    // Must succeed before launch(): the mocks have to be on their buses and the settings on disk
    // when the program first looks. The first mock that fails to start ends it with false.
    bool start() {
        if (!system.startTemplate(QStringLiteral("logind"), true,
                                  QStringLiteral("org.freedesktop.login1")) ||
            !session.startTemplate(QStringLiteral("notification_daemon"), false,
                                   QStringLiteral("org.freedesktop.Notifications")) ||
            !session.startTrayHost())
            return false;
        // The same file that the program finds through the XDG_CONFIG_HOME set in environment().
        // QSettings writes it out at the latest when it is destroyed on return, thus before any
        // launch.
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("mode"), QStringLiteral("keepAwake"));
        // Not a first launch: no window opens.
        settings.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        // The tests tell starts, refusals and stops apart by their notifications, so these must be
        // on.
        settings.setValue(QStringLiteral("notificationsEnabled"), true);
        return true;
    }

    // Starts from the test's own environment and replaces what would tie the program to the real
    // desktop: both bus addresses, the settings folder and the display.
    QProcessEnvironment environment(const QString& sessionId = QString()) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No display session: the program stays off the test's X server.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_SESSION_ID"})
            env.remove(QString::fromLatin1(name));
        // Comes after the removal above, so the program sees either the session named by the test
        // or none, but not the one the test itself runs in.
        if (!sessionId.isEmpty())
            env.insert(QStringLiteral("XDG_SESSION_ID"), sessionId);
        return env;
    }

    // The caller owns the process. Its QProcess kills a program that still runs when it is
    // destroyed, so a test that fails halfway leaves no Tovani behind. Callers declare it after
    // the Desktop, so it ends before its buses do.
    std::unique_ptr<QProcess> launch(const QString& sessionId = QString(),
                                     const QStringList& arguments = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(sessionId));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(QStringLiteral(TOVANI_BINARY), arguments);
        process->waitForStarted();
        return process;
    }

    // The program run once more with `arguments`, as from a terminal or a desktop shortcut,
    // to its end: its exit status and what it printed.
    struct Run {
        // Stays -1 when the program times out, crashes or does not start, which no expected exit
        // code equals.
        int status = -1;
        QString out, err;
    };
    // Blocks until the program ends, up to 15 seconds, so it suits only launches that hand over a
    // request or print an answer; one that becomes the running Tovani belongs in launch().
    Run run(const QStringList& arguments, QProcessEnvironment env) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TOVANI_BINARY), arguments);
        Run result;
        if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
    Run run(const QStringList& arguments) { return run(arguments, environment()); }

    // Callers use it before launch(). The local QSettings is destroyed on return, which puts the
    // value on disk for the program to read at its start.
    void setting(const QString& key, const QVariant& value) {
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(key, value);
    }

    // A call to a mock on the system bus.
    bool systemCall(const QString& service, const QString& path, const QString& interface,
                    const QString& method, const QVariantList& args) {
        // An error reply or a timeout gives false, so a mistyped method or argument fails at the
        // call and not later as a puzzling inhibitor count.
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(args);
        return systemBus.call(message).type() == QDBusMessage::ReplyMessage;
    }

    // Sends the action as a desktop would, with no parameters and no platform data. The reply is
    // not checked; callers wait for the action's effect instead.
    void action(const QString& name) {
        QDBusInterface app(appId, appPath, QStringLiteral("org.freedesktop.Application"),
                           sessionBus);
        app.call(QStringLiteral("ActivateAction"), name, QVariantList(), QVariantMap());
    }
};
} // namespace

// Every test function makes its own Desktop, so no lock, notification or setting carries over to
// the next; the installed translation is what they share.
class TestAppProcess : public QObject {
    Q_OBJECT

private slots:
    // The program answers in the language of the catalogue this test reads its texts from.
    void initTestCase() { Translations::install(); }
    void actionsStartAndStopSessions();
    void secondLaunchActivatesTheFirst();
    void sleepLockAndBatteryReachTheRunningProgram();
    void blankingKeepsTheLockLockingPauses();
    void batteryRulesForStartsAtLaunch_data();
    void batteryRulesForStartsAtLaunch();
    void endingReleasesEverything_data();
    void endingReleasesEverything();
    void aBrokenPipeIsNotFatal();
    void commandLineActsOnTheRunningTovani();
    void commandLineStartsTovaniWhenNoneRuns_data();
    void commandLineStartsTovaniWhenNoneRuns();
    void quitStartsNothing();
    void answersWithoutADesktop_data();
    void answersWithoutADesktop();
};

void TestAppProcess::actionsStartAndStopSessions() {
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForStartUp(appId));
    // Coming up alone must take no lock, or the counts below would prove nothing.
    QCOMPARE(inhibitorCount(d.systemBus), 0);

    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    // The same action pauses and resumes: the first call gives the lock back, the second takes it
    // again.
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    // One entry after a start, a pause, a resume and a stop: only the start is announced.
    QTRY_COMPARE(notificationSummaries(d.sessionBus), QStringList{notice("Tovani is on")});

    d.action(QStringLiteral("quit"));
    QVERIFY(tovani->waitForFinished(10000));
    QCOMPARE(tovani->exitStatus(), QProcess::NormalExit);
    QCOMPARE(tovani->exitCode(), 0);
}

void TestAppProcess::secondLaunchActivatesTheFirst() {
    Desktop d;
    QVERIFY(d.start());
    auto first = d.launch();
    QVERIFY(d.session.waitForStartUp(appId));
    auto second = d.launch();
    // The second process must end by itself with status 0 while the first, checked below, keeps
    // running.
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(10000));
}

// Plays sleep, screen lock and battery power in turn against one session. Each must release the
// lock and its reversal must bring the lock back, so every step starts from one inhibitor. The low
// battery comes last because it ends the session for good.
void TestAppProcess::sleepLockAndBatteryReachTheRunningProgram() {
    const QString login1 = QStringLiteral("org.freedesktop.login1");
    const QString upower = QStringLiteral("org.freedesktop.UPower");
    const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
    const QString mock = QStringLiteral("org.freedesktop.DBus.Mock");
    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    Desktop d;
    QVERIFY(d.start());
    QVERIFY(d.system.startTemplate(QStringLiteral("upower"), true, upower));
    // The session has to exist in the mock before the program starts with c1 as its
    // XDG_SESSION_ID; its LockedHint is switched further down.
    QVERIFY(d.systemCall(
        login1, QStringLiteral("/org/freedesktop/login1"), mock, QStringLiteral("AddSession"),
        {QStringLiteral("c1"), QStringLiteral("seat0"), uint(1000), QStringLiteral("user"), true}));
    // Not sent through systemCall(), which drops the reply: the battery's object path is needed
    // later to lower its charge.
    QDBusMessage add = QDBusMessage::createMethodCall(upower, upowerPath, mock,
                                                      QStringLiteral("AddDischargingBattery"));
    // The C++ types decide the D-Bus types: 50.0 goes out as a double and qint64 as a 64-bit
    // integer, where a plain int would be sent as a 32-bit one.
    add.setArguments({QStringLiteral("BAT0"), QStringLiteral("Battery"), 50.0, qint64(3600)});
    const QString battery = d.systemBus.call(add).arguments().value(0).toString();
    QVERIFY(!battery.isEmpty());
    QVERIFY(setUPowerDisplayDevice(d.systemBus, 50.0)); // as the daemon keeps it
    // Both battery rules are on. At 50 percent, above the limit of 20, only the pause applies; at
    // 18 percent the stop applies too.
    d.setting(QStringLiteral("pauseOnBattery"), true);
    d.setting(QStringLiteral("stopOnLowBattery"), true);
    d.setting(QStringLiteral("lowBatteryThreshold"), 20);

    auto tovani = d.launch(QStringLiteral("c1"));
    QVERIFY(d.session.waitForStartUp(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    // logind sends PrepareForSleep with true just before the machine sleeps and with false after
    // it wakes.
    auto sleep = [&](bool going) {
        return d.systemCall(
            login1, QStringLiteral("/org/freedesktop/login1"), mock, QStringLiteral("EmitSignal"),
            {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
             QStringLiteral("b"), QVariantList{going}});
    };
    QVERIFY(sleep(true));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QVERIFY(sleep(false));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    QVERIFY(d.systemCall(login1, sessionPath, sessionInterface, QStringLiteral("SetLockedHint"),
                         {true}));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QVERIFY(d.systemCall(login1, sessionPath, sessionInterface, QStringLiteral("SetLockedHint"),
                         {false}));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    // OnBattery is a property, so it is set through the standard Properties interface, which takes
    // the value wrapped in a variant.
    auto onBattery = [&](bool value) {
        return d.systemCall(
            upower, upowerPath, props, QStringLiteral("Set"),
            {upower, QStringLiteral("OnBattery"), QVariant::fromValue(QDBusVariant(value))});
    };
    QVERIFY(onBattery(true));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QVERIFY(onBattery(false));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    // The charge drops while on mains and the switch to battery follows, so that the pause rule
    // and the stop rule both apply at once: the session must be stopped, not just paused.
    const QVariantMap low{{QStringLiteral("Percentage"), 18.0}, {QStringLiteral("Energy"), 18.0}};
    QVERIFY(d.systemCall(upower, upowerPath, mock, QStringLiteral("SetDeviceProperties"),
                         {QVariant::fromValue(QDBusObjectPath(battery)), low}));
    QVERIFY(setUPowerDisplayDevice(d.systemBus, 18.0));
    QVERIFY(onBattery(true));
    // The exact list also shows that the pauses and resumes for sleep, lock and battery above
    // raised no notification.
    QTRY_COMPARE(notificationSummaries(d.sessionBus),
                 (QStringList{notice("Tovani is on"), notice("Tovani stopped")}));
    // Only %1 is replaced, the percent sign after it stays: "Battery at 18% is below your limit."
    QCOMPARE(notificationBodies(d.sessionBus).last(),
             notice("Battery at %1% is below your limit.").arg(18));
    QCOMPARE(inhibitorCount(d.systemBus), 0);
    tovani->terminate();
    QVERIFY(tovani->waitForFinished(10000));
}

// GNOME raises the screen saver's ActiveChanged when the screen dims: a keepAwake session must
// keep its lock then, and pause only when logind's LockedHint says the screen is locked.
void TestAppProcess::blankingKeepsTheLockLockingPauses() {
    const QString login1 = QStringLiteral("org.freedesktop.login1");
    const QString saver = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString saverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
    Desktop d;
    QVERIFY(d.start());
    // Put on the bus before the launch, so that the program can find the screen saver when it
    // starts.
    QVERIFY(d.session.startPlainMock(saver, saverPath, saver));
    QVERIFY(d.systemCall(
        login1, QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddSession"),
        {QStringLiteral("c1"), QStringLiteral("seat0"), uint(1000), QStringLiteral("user"), true}));
    auto tovani = d.launch(QStringLiteral("c1"));
    QVERIFY(d.session.waitForStartUp(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    // The mock sends the signal on request; no screen is blanked. The call returns once the mock
    // has answered, which does not mean that Tovani has handled the signal.
    QDBusMessage blank = QDBusMessage::createMethodCall(saver, saverPath,
                                                        QStringLiteral("org.freedesktop.DBus.Mock"),
                                                        QStringLiteral("EmitSignal"));
    blank.setArguments(
        {saver, QStringLiteral("ActiveChanged"), QStringLiteral("b"), QVariantList{true}});
    QCOMPARE(d.sessionBus.call(blank).type(), QDBusMessage::ReplyMessage);
    // Nothing is meant to change, so there is no condition to poll for. The pause gives a wrong
    // release time to show before the count is taken.
    QTest::qWait(500);
    QCOMPARE(inhibitorCount(d.systemBus), 1);

    // The counterpart: the same session does pause once the hint is set, so the unchanged count
    // above was not due to a program that missed everything.
    QVERIFY(d.systemCall(login1, QStringLiteral("/org/freedesktop/login1/session/c1"),
                         QStringLiteral("org.freedesktop.login1.Session"),
                         QStringLiteral("SetLockedHint"), {true}));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    tovani->terminate();
    QVERIFY(tovani->waitForFinished(10000));
}

void TestAppProcess::batteryRulesForStartsAtLaunch_data() {
    QTest::addColumn<bool>("bySchedule");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("onBattery");
    QTest::addColumn<QString>("setting"); // the battery rule that is on
    QTest::addColumn<QStringList>("summaries");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("locks");
    // Filled in as "Battery is at 15%, below your 20% limit." The 20 must match the
    // lowBatteryThreshold that the test stores.
    const QString refused = notice("Battery is at %1%, below your %2% limit.").arg(15).arg(20);
    const QString untilStopped =
        notice("%1 until you stop it.")
            .arg(QCoreApplication::translate("OperatingMode", "Keep Awake"));
    // Both ways of starting at launch go through the same three cases, giving six rows with equal
    // expectations for each pair.
    for (const bool bySchedule : {false, true}) {
        const char* how = bySchedule ? "schedule window open at launch" : "activate on launch";
        // Below the limit the start is refused: a notification says so and no lock is taken.
        QTest::addRow("%s, battery at 15%% with a 20%% limit", how)
            << bySchedule << 15.0 << true << "stopOnLowBattery"
            << QStringList{notice("Tovani didn't start")} << refused << 0;
        // Here the session does start and is announced, but is paused from the beginning, hence
        // "Tovani is on" with no lock.
        QTest::addRow("%s, battery at 50%% with pause on battery", how)
            << bySchedule << 50.0 << true << "pauseOnBattery" << QStringList{notice("Tovani is on")}
            << untilStopped << 0;
        // The same rule with mains power leaves the session running, so the one lock is held.
        QTest::addRow("%s, mains", how) << bySchedule << 50.0 << false << "pauseOnBattery"
                                        << QStringList{notice("Tovani is on")} << untilStopped << 1;
    }
}

// A start asked for at launch, before UPower has answered, waits for its first reading: the
// user gets exactly the notification the battery rules give, and no lock is taken for a start
// that they refuse or pause.
void TestAppProcess::batteryRulesForStartsAtLaunch() {
    QFETCH(bool, bySchedule);
    QFETCH(double, percent);
    QFETCH(bool, onBattery);
    QFETCH(QString, setting);
    QFETCH(QStringList, summaries);
    QFETCH(QString, body);
    QFETCH(int, locks);
    const QString upower = QStringLiteral("org.freedesktop.UPower");
    const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
    Desktop d;
    QVERIFY(d.start());
    // The whole UPower state is in place before the launch, so the first reading the program gets
    // already holds the row's values.
    QVERIFY(d.system.startTemplate(QStringLiteral("upower"), true, upower));
    QVERIFY(
        d.systemCall(upower, upowerPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                     QStringLiteral("AddDischargingBattery"),
                     {QStringLiteral("BAT0"), QStringLiteral("Battery"), percent, qint64(3600)}));
    QVERIFY(setUPowerDisplayDevice(d.systemBus, percent));
    QVERIFY(d.systemCall(
        upower, upowerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"),
        {upower, QStringLiteral("OnBattery"), QVariant::fromValue(QDBusVariant(onBattery))}));
    // Only the row's own rule is switched on. The limit is stored in each case but matters only
    // with stopOnLowBattery.
    d.setting(setting, true);
    d.setting(QStringLiteral("lowBatteryThreshold"), 20);
    if (bySchedule) {
        // A window from half an hour ago to half an hour from now, every day.
        const int now = QTime::currentTime().msecsSinceStartOfDay() / 60000;
        ScheduleRule rule = ScheduleRule::make();
        rule.setWeekdays({1, 2, 3, 4, 5, 6, 7});
        // Adding 1440, the minutes of a day, keeps the start from going negative just after
        // midnight. At 00:10, now is 10: the start is 1420, or 23:40, and the end is 40. At 23:45,
        // now is 1425: the end wraps from 1455 to 15.
        rule.startMinutes = (now + 1440 - 30) % 1440;
        rule.endMinutes = (now + 30) % 1440;
        d.setting(QStringLiteral("scheduleEnabled"), true);
        d.setting(QStringLiteral("scheduleRules"), ScheduleRule::encodeList({rule}));
    } else {
        d.setting(QStringLiteral("activateOnLaunch"), true);
    }

    auto tovani = d.launch();
    // Waits for the notification instead of the start-up, since the decision falls only after the
    // battery has been read.
    QTRY_COMPARE(notificationSummaries(d.sessionBus), summaries);
    QTRY_COMPARE(inhibitorCount(d.systemBus), locks);
    // A start that ran before the reading would now follow with "Tovani stopped".
    QTest::qWait(500);
    QCOMPARE(notificationSummaries(d.sessionBus), summaries);
    QCOMPARE(notificationBodies(d.sessionBus), QStringList{body});
    // Counts the calls made to Inhibit, not the locks held now, so a lock that was taken and given
    // back between two polls is caught too.
    const QList<QVariantList> inhibits =
        methodCalls(d.systemBus, QStringLiteral("org.freedesktop.login1"),
                    QStringLiteral("/org/freedesktop/login1"), QStringLiteral("Inhibit"));
    QCOMPARE(int(inhibits.size()), locks);
    tovani->terminate();
    QVERIFY(tovani->waitForFinished(10000));
}

void TestAppProcess::endingReleasesEverything_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("quit by SIGTERM") << SIGTERM;
    // SIGKILL cannot be handled, so the program gets no chance to clean up: this row passes only
    // if the lock goes away with the process.
    QTest::newRow("killed with SIGKILL") << SIGKILL;
}

void TestAppProcess::endingReleasesEverything() {
    QFETCH(int, signal);
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForStartUp(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    ::kill(pid_t(tovani->processId()), signal);
    // True for a killed process as well. The exit status is left unchecked because the two rows
    // end differently.
    QVERIFY(tovani->waitForFinished(10000));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    // Quitting announces nothing.
    QCOMPARE(notificationSummaries(d.sessionBus), QStringList{notice("Tovani is on")});
}

// A write to a socket whose reader has gone raises SIGPIPE: the X server dying under a frame
// being sent. Tovani must live on to end in order, not die of the signal holding what it held.
void TestAppProcess::aBrokenPipeIsNotFatal() {
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForStartUp(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    ::kill(pid_t(tovani->processId()), SIGPIPE);
    // SIGPIPE ends a process by default. That this action still stops the session shows that the
    // program not only survived but goes on handling requests.
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QCOMPARE(tovani->state(), QProcess::Running);
    tovani->terminate();
    QVERIFY(tovani->waitForFinished(10000));
    // The later SIGTERM must still lead to an orderly end with code 0.
    QCOMPARE(tovani->exitCode(), 0);
}

void TestAppProcess::commandLineActsOnTheRunningTovani() {
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForStartUp(appId));

    // Each run is a process of its own that hands its request to the running Tovani and ends.
    // Status 0 says that the request was passed on; the effect is polled for separately.
    auto ran = d.run({QStringLiteral("--toggle")});
    QCOMPARE(ran.status, 0);
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    QCOMPARE(d.run({QStringLiteral("--pause")}).status, 0);
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    // The option switches like the toggle-pause action: given a second time, it resumes the
    // session.
    QCOMPARE(d.run({QStringLiteral("--pause")}).status, 0);
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    ran = d.run({QStringLiteral("--toggle")});
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QString());
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QCOMPARE(tovani->state(), QProcess::Running);

    QCOMPARE(d.run({QStringLiteral("--quit")}).status, 0);
    QVERIFY(tovani->waitForFinished(10000));
    QCOMPARE(tovani->exitStatus(), QProcess::NormalExit);
    QCOMPARE(tovani->exitCode(), 0);
}

void TestAppProcess::commandLineStartsTovaniWhenNoneRuns_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("activateOnLaunch");
    // No session is set to start at launch here, so --toggle has to start one by itself.
    QTest::newRow("--toggle") << "--toggle" << false;
    // The request decides, not also "Start a session at launch": the two raced, and the
    // session was started and stopped at once, or the request lost.
    QTest::newRow("--toggle with a session at launch") << "--toggle" << true;
    // The request also overrides the session at launch, so the program comes up with none.
    QTest::newRow("--pause with a session at launch: nothing to pause") << "--pause" << true;
}

void TestAppProcess::commandLineStartsTovaniWhenNoneRuns() {
    QFETCH(QString, request);
    QFETCH(bool, activateOnLaunch);
    Desktop d;
    QVERIFY(d.start());
    d.setting(QStringLiteral("activateOnLaunch"), activateOnLaunch);
    // This launch becomes the running Tovani and does what it was asked once started.
    auto tovani = d.launch(QString(), {request});
    QVERIFY(d.session.waitForStartUp(appId));
    // After --pause no session exists, so this toggle starts one. Had the launch started a session
    // anyway, the toggle would stop it and the lock expected below would not be there.
    if (request != QLatin1String("--toggle"))
        QCOMPARE(d.run({QStringLiteral("--toggle")}).status, 0);
    // One session, started once.
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    // A session started, stopped and started again would leave a second "Tovani is on" in the
    // list.
    QTRY_COMPARE(notificationSummaries(d.sessionBus), QStringList{notice("Tovani is on")});
    QCOMPARE(d.run({QStringLiteral("--toggle")}).status, 0);
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QCOMPARE(d.run({QStringLiteral("--quit")}).status, 0);
    QVERIFY(tovani->waitForFinished(10000));
    QCOMPARE(tovani->exitCode(), 0);
}

void TestAppProcess::quitStartsNothing() {
    Desktop d;
    QVERIFY(d.start());
    // Set up before the run, so that even a brief claim of the name on the bus is recorded; asking
    // only afterwards would miss it.
    QSignalSpy owners(d.sessionBus.interface(), &QDBusConnectionInterface::serviceOwnerChanged);
    const auto ran = d.run({QStringLiteral("--quit")});
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QString());
    // The answer comes after every earlier change of owner was sent.
    QVERIFY(!d.sessionBus.interface()->isServiceRegistered(appId).value());
    // Delivers the owner changes still waiting in the event queue, so that the spy holds them all
    // before the loop looks.
    QCoreApplication::processEvents();
    // The signal's first argument is the name that changed hands. Changes of other names are
    // expected, as each connection to the bus causes one.
    for (const QList<QVariant>& change : owners)
        QVERIFY(change.first().toString() != appId);
}

void TestAppProcess::answersWithoutADesktop_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // A function, not a constant, so that the text is translated anew on each call: rows() runs
    // once for each language.
    const auto unknownOption = [] {
        return QStringLiteral("tovani: ") +
               QCoreApplication::translate("QCommandLineParser", "Unknown option '%1'.")
                   .arg(QStringLiteral("bogus"));
    };
    const auto rows = [&](const QString& language) {
        const char* tag = language.isEmpty() ? "" : " (German)";
        QTest::addRow("help%s", tag)
            << QStringList{QStringLiteral("--help")} << language << 0
            << QCoreApplication::translate("CommandLine", "Usage: tovani [OPTION]...") << "";
        // Ends at the opening bracket because the test compares only the beginning of the output;
        // what follows it in the brackets is left open.
        QTest::addRow("version%s", tag) << QStringList{QStringLiteral("--version")} << language << 0
                                        << QStringLiteral("Tovani " TOVANI_VERSION " (") << "";
        QTest::addRow("unknown option%s", tag)
            << QStringList{QStringLiteral("--bogus")} << language << 2 << "" << unknownOption();
        // The choices after the semicolon are cut off, so a new settings tab does not break the
        // row. What remains is "tovani: Unknown value 'bogus' for --settings". A translation has
        // to keep the semicolon for this to work.
        QTest::addRow("unknown tab%s", tag)
            << QStringList{QStringLiteral("--settings=bogus")} << language << 2 << ""
            << QStringLiteral("tovani: ") +
                   QCoreApplication::translate("CommandLine",
                                               "Unknown value '%1' for --%2; choose one of: %3.")
                       .arg(QStringLiteral("bogus"), QStringLiteral("settings"), QString())
                       .section(QLatin1Char(';'), 0, 0);
    };
    // In the language of the test's own environment, and in German whatever that is.
    rows(QString());
    // The German catalogue must be in place before the rows are built, since they translate their
    // texts at once and store the results.
    Translations::install(QLocale(QStringLiteral("de_DE")));
    rows(QStringLiteral("de"));
    // The catalogue is shared by the whole test program, so the default language is put back for
    // whatever runs next.
    Translations::install();
}

void TestAppProcess::answersWithoutADesktop() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Desktop d;
    QVERIFY(d.start());
    // No display to connect to and no session bus: these are answered before either is used.
    QProcessEnvironment env = d.environment();
    // Reverses the offscreen choice of environment(): with xcb and no display, a program that sets
    // up its windows first could not get as far as answering.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An address that leads nowhere, so an answer that needed the session bus would fail.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent"));
    // When empty, the program follows the test's own environment, the language in which the first
    // set of rows was built.
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    const auto ran = d.run(arguments, env);
    QCOMPARE(ran.status, status);
    // An empty expectation means that nothing at all may be printed on that stream; any other is
    // compared with the start of the output only. So errors must stay off standard output, and
    // answers off standard error.
    QVERIFY2(out.isEmpty() ? ran.out.isEmpty() : ran.out.startsWith(out), qPrintable(ran.out));
    QVERIFY2(err.isEmpty() ? ran.err.isEmpty() : ran.err.startsWith(err), qPrintable(ran.err));
}

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
