// The real program as a process, on private buses with mock desktop services.
#include "dbusmockfixture.h"
#include "mockqueries.h"

#include <QDBusInterface>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {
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
                                   QStringLiteral("org.freedesktop.Notifications")))
            return false;
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("mode"), QStringLiteral("keepAwake"));
        settings.setValue(QStringLiteral("notificationsEnabled"), true);
        return true;
    }

    std::unique_ptr<QProcess> launch() {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(QStringLiteral(TOVANI_BINARY), QStringList());
        process->waitForStarted();
        return process;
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
    void endingReleasesEverything_data();
    void endingReleasesEverything();
};

void TestAppProcess::actionsStartAndStopSessions() {
    Desktop d;
    QVERIFY(d.start());
    auto tovani = d.launch();
    QVERIFY(d.session.waitForName(appId));
    QCOMPARE(tovaniInhibitorCount(d.systemBus), 0);

    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 1);
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 0);
    d.action(QStringLiteral("toggle-pause"));
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 1);
    d.action(QStringLiteral("toggle"));
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 0);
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
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 1);

    ::kill(pid_t(tovani->processId()), signal);
    QVERIFY(tovani->waitForFinished(10000));
    QTRY_COMPARE(tovaniInhibitorCount(d.systemBus), 0);
    // Quitting announces nothing.
    QCOMPARE(notificationSummaries(d.sessionBus), QStringList{"Tovani is on"});
}

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
