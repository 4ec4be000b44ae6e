// The real program while the desktop's services crash and come back during a session, and
// beside a service that never answers: it keeps running, the session keeps its state, its
// locks are taken again from the new instance, its tray icon goes to the new panel, and a
// return never starts a stopped session.
#include "mockdesktop.h"
#include "mockqueries.h"
#include "statusnotifierprobe.h"
#include "testwatcher.h"
#include "tovaniprocess.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QTest>

namespace {
using Service = MockDesktop::CookieService;
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

// The icon's title for a state of the session ("Active"), in the language the program runs in,
// the test's own: "Tovani, Active".
QString titleFor(const char* state) {
    return QCoreApplication::translate("MenuBarLabel", "Tovani, %1")
        .arg(QCoreApplication::translate("SessionStatus", state));
}

struct Desktop : MockDesktop {
    QList<Service> holders; // the cookie services a displayAwake session holds
    // The panel, in the test's own process, which answers while the test waits.
    TestWatcher watcher{session.address()};

    // KDE's services, or GNOME's session manager in place of PowerManagement.
    bool start(bool gnome) {
        holders = {gnome ? gnomeSession : powerManagement, screenSaver};
        return startLogind() && startUPower() && startNotifications() &&
               startCookieService(holders[0]) && startCookieService(holders[1]) && watcher.start();
    }
    bool restart(const QString& name) {
        if (name == watcherName) {
            watcher.stop();
            return QTest::qWaitFor(
                       [&] { return !sessionBus.interface()->isServiceRegistered(name); }) &&
                   watcher.start();
        }
        if (!stop(name))
            return false;
        for (const Service& s : std::as_const(holders)) {
            if (s.name == name)
                return startCookieService(s);
        }
        if (name == QLatin1String("org.freedesktop.login1"))
            return startLogind();
        if (name == QLatin1String("org.freedesktop.UPower"))
            return startUPower();
        return startNotifications();
    }
    // The tooltip title of the one icon the running panel holds ("Tovani, Active").
    QString trayTitle() {
        const QStringList items = watcher.registeredItems();
        if (items.size() != 1)
            return QStringLiteral("%1 items").arg(items.size());
        return StatusNotifierProbe(sessionBus, items.first()).toolTipTitle();
    }
    // Whether each holder has exactly `count` cookies out.
    bool everyHolderHas(int count) {
        for (const Service& s : std::as_const(holders)) {
            if (cookiesOut(s) != count)
                return false;
        }
        return true;
    }
};
} // namespace

class TestServiceFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Translations::install(); }

    void serviceRestartsDuringASession_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("gnome");
        QTest::newRow("logind") << "org.freedesktop.login1" << false;
        QTest::newRow("UPower") << "org.freedesktop.UPower" << false;
        QTest::newRow("notification server") << "org.freedesktop.Notifications" << false;
        QTest::newRow("screen saver") << "org.freedesktop.ScreenSaver" << false;
        QTest::newRow("PowerManagement") << "org.freedesktop.PowerManagement" << false;
        QTest::newRow("GNOME session manager") << "org.gnome.SessionManager" << true;
        QTest::newRow("StatusNotifierWatcher") << watcherName << false;
    }

    void serviceRestartsDuringASession() {
        QFETCH(QString, service);
        QFETCH(bool, gnome);
        Desktop d;
        QVERIFY(d.start(gnome));
        TovaniProcess program(d.session.address(), QStringLiteral("xcb"));
        program.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), d.system.address());
        program.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        program.setSettings({{"hasCompletedOnboarding", true},
                             {"mode", "displayAwake"},
                             {"notificationsEnabled", true}});
        QVERIFY(program.launch());
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_VERIFY(d.everyHolderHas(1));
        QTRY_COMPARE(d.trayTitle(), titleFor("Active"));

        // The service goes and comes back while the session runs; the panel, whichever one
        // runs, holds the icon once, showing the session.
        QVERIFY(d.restart(service));
        QVERIFY(program.isResponding());
        QTRY_VERIFY(d.everyHolderHas(1));
        QCOMPARE(MockQueries::inhibitorCount(d.systemBus), 0);
        QTRY_COMPARE(d.trayTitle(), titleFor("Active"));

        // Still the same session: a toggle stops it.
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_VERIFY(d.everyHolderHas(0));
        QTRY_COMPARE(d.trayTitle(), titleFor("Inactive"));

        // Going and coming back while nothing runs starts nothing: the next toggle starts a
        // session, which the one after stops, and the screen saver saw one of each.
        QVERIFY(d.restart(service));
        QVERIFY(program.isResponding());
        QTRY_COMPARE(d.trayTitle(), titleFor("Inactive"));
        const Service& saver = MockDesktop::screenSaver;
        const int inhibitsBefore = d.calls(saver, saver.inhibit);
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_VERIFY(d.everyHolderHas(1));
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_VERIFY(d.everyHolderHas(0));
        QCOMPARE(d.calls(saver, saver.inhibit), inhibitsBefore + 1);
        QVERIFY(program.quit());
    }

    // A power manager that takes the call and never answers: Tovani goes on to logind once
    // it stops waiting, and answers its callers all along.
    void serviceThatNeverAnswers() {
        MockDesktop d;
        QVERIFY(d.startLogind());
        QVERIFY(d.startCookieService(MockDesktop::powerManagement,
                                     QStringLiteral("import time\ntime.sleep(3600)")));
        TovaniProcess program(d.session.address(), QStringLiteral("xcb"));
        program.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), d.system.address());
        program.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        program.setSettings({{"hasCompletedOnboarding", true}, {"mode", "keepAwake"}});
        QVERIFY(program.launch());
        QVERIFY(program.action(QStringLiteral("toggle")));
        QVERIFY(program.isResponding());
        QTRY_COMPARE_WITH_TIMEOUT(MockQueries::inhibitorCount(d.systemBus), 1, 20000);
        QVERIFY(program.action(QStringLiteral("toggle")));
        QTRY_COMPARE(MockQueries::inhibitorCount(d.systemBus), 0);
        QVERIFY(d.stop(MockDesktop::powerManagement.name));
        QVERIFY(program.quit());
    }
};

QTEST_GUILESS_MAIN(TestServiceFaults)
#include "tst_servicefaults.moc"
