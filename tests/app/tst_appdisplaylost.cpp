// The real program when the display goes away under it, as at a logout or when the X server or
// the compositor crashes: it ends with a normal exit status, never a crash signal (which leaves
// a core dump and a crash reporter's dialog at the next login), and nothing it held outlives it.
#include "dbusmockfixture.h"
#include "headlesssway.h"
#include "mockqueries.h"
#include "ownxserver.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "x11desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QVariantMap keepAwakeAtLaunch{{QStringLiteral("hasCompletedOnboarding"), true},
                                    {QStringLiteral("mode"), QStringLiteral("keepAwake")},
                                    {QStringLiteral("activateOnLaunch"), true}};

} // namespace

class TestAppDisplayLost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The windows' titles in the language the program runs in, the test's own.
        Translations::install();
        QVERIFY(m_desktop.start());
    }

    void theXServerGoesAway_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("title"); // of a window shown before the server goes
        QTest::newRow("in the tray only") << QStringList() << QString();
        QTest::newRow("the main window shown") << QStringList{"show-main"} << "Tovani";
        QTest::newRow("the settings shown")
            << QStringList{"show-settings"}
            << QCoreApplication::translate("SettingsWindow", "Tovani Settings");
    }
    void theXServerGoesAway() {
        QFETCH(QStringList, actions);
        QFETCH(QString, title);
        OwnXServer x;
        QVERIFY(x.start());
        PrivateBus system;
        QVERIFY(system.startTemplate(QStringLiteral("logind"), true,
                                     QStringLiteral("org.freedesktop.login1")));
        QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
        PrivateBus session;
        QVERIFY(session.startTrayHost());
        TovaniProcess tovani(session.address(), QStringLiteral("xcb"));
        tovani.setEnvironment(QStringLiteral("DISPLAY"), x.display());
        tovani.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        tovani.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        tovani.setSettings(keepAwakeAtLaunch);
        QVERIFY(tovani.launch());
        QTRY_COMPARE(MockQueries::inhibitorCount(systemBus), 1);
        for (const QString& action : actions)
            QVERIFY(tovani.action(action));
        if (!title.isEmpty())
            QVERIFY(OwnXServer::onDisplay(x.display(),
                                          [&] { return X11Desktop::waitForWindow(title); }));

        x.kill();
        const auto status = tovani.waitForExit(15000);
        QVERIFY(status);
        QVERIFY2(*status > 0 && *status < 128, qPrintable(QString::number(*status)));
        QCOMPARE(MockQueries::inhibitorCount(systemBus), 0);
    }

    // In a Wayland session (Qt here on the test's X server): the compositor is the session.
    void theCompositorGoesAway() {
        HeadlessSway sway;
        QVERIFY2(sway.start(), qPrintable(sway.error()));
        PrivateBus system;
        QVERIFY(system.startTemplate(QStringLiteral("logind"), true,
                                     QStringLiteral("org.freedesktop.login1")));
        QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
        PrivateBus session;
        QVERIFY(session.startTrayHost());
        TovaniProcess tovani(session.address(), QStringLiteral("xcb"));
        tovani.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        tovani.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        tovani.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), sway.socket());
        tovani.setSettings(keepAwakeAtLaunch);
        QVERIFY(tovani.launch());
        QTRY_COMPARE(MockQueries::inhibitorCount(systemBus), 1);
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani")));

        sway.kill();
        const auto status = tovani.waitForExit(15000);
        QVERIFY(status);
        QCOMPARE(*status, 0);
        QCOMPARE(MockQueries::inhibitorCount(systemBus), 0);
    }

    // No display at all at the start (a Wayland session with no compositor Qt can reach and no
    // Xwayland): one line that says so, and the status of a program that could not start, not a
    // crash signal.
    void noDisplayAtTheStart_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11, no X server") << "xcb"
                                          << "x11" << false;
        QTest::newRow("Wayland, no compositor") << "wayland"
                                                << "wayland" << true;
        QTest::newRow("no such platform plugin") << "nonesuch"
                                                 << "wayland" << true;
    }
    void noDisplayAtTheStart() {
        QFETCH(QString, platform);
        QFETCH(QString, session);
        QFETCH(bool, wayland);
        PrivateBus bus;
        TovaniProcess tovani(bus.address(), platform);
        tovani.setEnvironment(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        tovani.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), session);
        tovani.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"),
                              wayland ? QStringLiteral("tovani-test-no-compositor") : QString());
        QTemporaryDir runtime;
        tovani.setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const auto ran = tovani.runCapturing({});
        QCOMPARE(ran.status, 1);
        const QStringList lines = ran.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("tovani: no display could be opened (")),
                 qPrintable(ran.err));
        QCOMPARE(lines.first().endsWith(QStringLiteral("install qt6-wayland")), wayland);
    }

private:
    // A window manager on the test's own X server, for the Wayland case.
    X11Desktop m_desktop;
};

QTEST_GUILESS_MAIN(TestAppDisplayLost)
#include "tst_appdisplaylost.moc"
