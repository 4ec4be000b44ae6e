// The real program as a process, on private buses with mock desktop services.
#include "dbusmockfixture.h"
#include "mockqueries.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {
using namespace MockQueries;
const QString appId = QStringLiteral("app.tovani.Tovani");
const QString appPath = QStringLiteral("/app/tovani/Tovani");

// Tovani with its own settings folder, on the given buses.
struct Desktop {
    PrivateBus system;
    PrivateBus session;
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
    QDBusConnection sessionBus = session.connect(QStringLiteral("ses"));
    QTemporaryDir config;

    bool start() {
        if (!system.startTemplate(QStringLiteral("logind"), true,
                                  QStringLiteral("org.freedesktop.login1")) ||
            !session.startTemplate(QStringLiteral("notification_daemon"), false,
                                   QStringLiteral("org.freedesktop.Notifications")) ||
            !session.startTrayHost())
            return false;
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("mode"), QStringLiteral("keepAwake"));
        // Not a first launch: no window opens.
        settings.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        settings.setValue(QStringLiteral("notificationsEnabled"), true);
        return true;
    }

    std::unique_ptr<QProcess> launch(const QString& sessionId = QString()) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_SESSION_ID"));
        if (!sessionId.isEmpty())
            env.insert(QStringLiteral("XDG_SESSION_ID"), sessionId);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(QStringLiteral(TOVANI_BINARY), QStringList());
        process->waitForStarted();
        return process;
    }

    void setting(const QString& key, const QVariant& value) {
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(key, value);
    }

    // A call to a mock on the system bus.
    bool systemCall(const QString& service, const QString& path, const QString& interface,
                    const QString& method, const QVariantList& args) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(args);
        return systemBus.call(message).type() == QDBusMessage::ReplyMessage;
    }

    void action(const QString& name) {
        QDBusInterface app(appId, appPath, QStringLiteral("org.freedesktop.Application"),
                           sessionBus);
        app.call(QStringLiteral("ActivateAction"), name, QVariantList(), QVariantMap());
    }
};
} // namespace

class TestAppProcess : public QObject {
    Q_OBJECT

private slots:
    void actionsStartAndStopSessions();
    void secondLaunchActivatesTheFirst();
    void sleepLockAndBatteryReachTheRunningProgram();
    void endingReleasesEverything_data();
    void endingReleasesEverything();
};

void TestAppProcess::actionsStartAndStopSessions() {
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForName(appId));
    QCOMPARE(inhibitorCount(d.systemBus), 0);

    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QTRY_COMPARE(notificationSummaries(d.sessionBus), QStringList{"Tovani is on"});

    d.action(QStringLiteral("quit"));
    QVERIFY(tovani->waitForFinished(10000));
    QCOMPARE(tovani->exitStatus(), QProcess::NormalExit);
    QCOMPARE(tovani->exitCode(), 0);
}

void TestAppProcess::secondLaunchActivatesTheFirst() {
    Desktop d;
    QVERIFY(d.start());
    auto first = d.launch();
    QVERIFY(d.session.waitForName(appId));
    auto second = d.launch();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(10000));
}

void TestAppProcess::sleepLockAndBatteryReachTheRunningProgram() {
    const QString login1 = QStringLiteral("org.freedesktop.login1");
    const QString upower = QStringLiteral("org.freedesktop.UPower");
    const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
    const QString mock = QStringLiteral("org.freedesktop.DBus.Mock");
    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    Desktop d;
    QVERIFY(d.start());
    QVERIFY(d.system.startTemplate(QStringLiteral("upower"), true, upower));
    QVERIFY(d.systemCall(
        login1, QStringLiteral("/org/freedesktop/login1"), mock, QStringLiteral("AddSession"),
        {QStringLiteral("c1"), QStringLiteral("seat0"), uint(1000), QStringLiteral("user"), true}));
    QDBusMessage add = QDBusMessage::createMethodCall(upower, upowerPath, mock,
                                                      QStringLiteral("AddDischargingBattery"));
    add.setArguments({QStringLiteral("BAT0"), QStringLiteral("Battery"), 50.0, qint64(3600)});
    const QString battery = d.systemBus.call(add).arguments().value(0).toString();
    QVERIFY(!battery.isEmpty());
    d.setting(QStringLiteral("pauseOnBattery"), true);
    d.setting(QStringLiteral("stopOnLowBattery"), true);
    d.setting(QStringLiteral("lowBatteryThreshold"), 20);

    auto tovani = d.launch(QStringLiteral("c1"));
    QVERIFY(d.session.waitForName(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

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

    auto onBattery = [&](bool value) {
        return d.systemCall(
            upower, upowerPath, props, QStringLiteral("Set"),
            {upower, QStringLiteral("OnBattery"), QVariant::fromValue(QDBusVariant(value))});
    };
    QVERIFY(onBattery(true));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    QVERIFY(onBattery(false));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    const QVariantMap low{{QStringLiteral("Percentage"), 18.0}, {QStringLiteral("Energy"), 18.0}};
    QVERIFY(d.systemCall(upower, upowerPath, mock, QStringLiteral("SetDeviceProperties"),
                         {QVariant::fromValue(QDBusObjectPath(battery)), low}));
    QVERIFY(onBattery(true));
    QTRY_COMPARE(notificationSummaries(d.sessionBus),
                 (QStringList{"Tovani is on", "Tovani stopped"}));
    QCOMPARE(notificationBodies(d.sessionBus).last(),
             QStringLiteral("Battery at 18% is below your limit."));
    QCOMPARE(inhibitorCount(d.systemBus), 0);
    tovani->terminate();
    QVERIFY(tovani->waitForFinished(10000));
}

void TestAppProcess::endingReleasesEverything_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("quit by SIGTERM") << SIGTERM;
    QTest::newRow("killed with SIGKILL") << SIGKILL;
}

void TestAppProcess::endingReleasesEverything() {
    QFETCH(int, signal);
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForName(appId));
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 1);

    ::kill(pid_t(tovani->processId()), signal);
    QVERIFY(tovani->waitForFinished(10000));
    QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
    // Quitting announces nothing.
    QCOMPARE(notificationSummaries(d.sessionBus), QStringList{"Tovani is on"});
}

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
