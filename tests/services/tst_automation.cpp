// Sessions held while apps run: the desktop's installed apps as their entries say, which of them
// run (told by a service manager on a private bus, or seen among the real processes), and the
// holders that makes.
#include "appholds.h"
#include "dbusmockfixture.h"
#include "desktopapps.h"
#include "enginefixture.h"
#include "procappwatch.h"
#include "systemdappwatch.h"

#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using App = DesktopApps::App;

namespace {
// Writes `text` as a desktop entry at `path` (below `folder`).
void writeEntry(const QString& folder, const QString& path, const QByteArray& text) {
    // The path may name a subfolder, as "kde/konsole.desktop" does, so the folders down to the
    // file are made first.
    const QString file = folder + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // A failing QVERIFY leaves this helper only: the test is marked failed, but its body runs on.
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The text continues the group opened here. The link entry therefore has two Type lines,
    // Application and then Link, and no Exec line.
    out.write("[Desktop Entry]\nType=Application\n" + text);
}

// A watch told by hand which apps run.
class FakeAppWatch final : public AppWatch {
public:
    // The list from the latest follow call, so a test can see which ids were found to have an
    // entry.
    QList<App> followed;
    QSet<QString> now;
    void follow(const QList<App>& apps) override { followed = apps; }
    QSet<QString> running() const override { return now; }
    void set(const QSet<QString>& ids) {
        // The set is replaced before the signal goes out, so a slot that asks running() gets the
        // new answer.
        now = ids;
        emit runningChanged();
    }
};
} // namespace

class TestAutomation : public QObject {
    Q_OBJECT

private slots:
    void installedApps() {
        QTemporaryDir user, system;
        writeEntry(user.path(), "org.example.Editor.desktop",
                   "Name=Editor\nName[de]=Bearbeiter\nIcon=accessories-text-editor\n"
                   "Exec=\"/opt/editor/bin/editor\" %F\n");
        // The user's entry of an id hides the system's.
        writeEntry(user.path(), "org.example.Hidden.desktop", "Name=Hidden\nHidden=true\n");
        // Visible on its own, so only the user's Hidden=true entry of the same id can keep it out
        // of the list.
        writeEntry(system.path(), "org.example.Hidden.desktop", "Name=Hidden\nExec=hidden\n");
        writeEntry(system.path(), "org.example.Editor.desktop", "Name=System Editor\nExec=x\n");
        writeEntry(system.path(), "kde/konsole.desktop", "Name=Konsole\nExec=konsole\n");
        writeEntry(system.path(), "nodisplay.desktop", "Name=Helper\nNoDisplay=true\nExec=h\n");
        writeEntry(system.path(), "link.desktop", "Name=Link\nType=Link\nURL=https://x\n");
        writeEntry(system.path(), "env.desktop", "Name=Env\nExec=env LANG=C GDK_SCALE=2 gimp\n");
        writeEntry(system.path(), "org.mozilla.firefox.desktop",
                   "Name=Firefox\nExec=/usr/bin/flatpak run --branch=stable "
                   "org.mozilla.firefox @@u %u @@\n");
        // Earlier folders win: with the user's folder first, org.example.Editor is "Editor" and
        // not "System Editor".
        const QStringList folders{user.path(), system.path()};
        const QList<App> apps = DesktopApps::installed(folders);
        QStringList ids;
        for (const App& app : apps)
            ids << app.id;
        // The order follows the names Editor, Env, Firefox, Konsole; by id, kde-konsole would come
        // before org.mozilla.firefox. The subfolder in kde/konsole.desktop becomes a dash in the
        // id.
        QCOMPARE(ids,
                 (QStringList{"org.example.Editor", "env", "org.mozilla.firefox", "kde-konsole"}));
        // The quotes, the folders and the %F are dropped from the Exec line, which leaves the bare
        // program name.
        QCOMPARE(apps.first().program, QStringLiteral("editor"));
        QCOMPARE(apps.first().icon, QStringLiteral("accessories-text-editor"));
        // Both env and its assignments LANG=C and GDK_SCALE=2 are passed over to reach the program
        // that really runs.
        QCOMPARE(apps.at(1).program, QStringLiteral("gimp"));
        // For a flatpak the app's id stands in for the program: "run", the --branch option and the
        // @@u markers are not it.
        QCOMPARE(apps.at(2).program, QStringLiteral("org.mozilla.firefox"));
        QCOMPARE(DesktopApps::find(QStringLiteral("kde-konsole"), folders)->name,
                 QStringLiteral("Konsole"));
        // The lookup obeys the same hiding as the list: it does not fall through to the system's
        // visible entry.
        QVERIFY(!DesktopApps::find(QStringLiteral("org.example.Hidden"), folders));
        QVERIFY(!DesktopApps::find(QStringLiteral("nothing"), folders));
    }

    void unitsOfAnApp_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("of");
        // Between "app-" and the id a launcher may put its own name, here "gnome-"; the next row
        // has none. The number after the last dash is not part of the id.
        QTest::newRow("GNOME's scope") << "app-gnome-org.gnome.Terminal-4242.scope"
                                       << "org.gnome.Terminal" << true;
        QTest::newRow("KDE's scope") << "app-org.kde.konsole-a1b2c3.scope"
                                     << "org.kde.konsole" << true;
        // A service carries its instance after an @ instead of a dash.
        QTest::newRow("a service with its instance") << "app-firefox@d3e4.service"
                                                     << "firefox" << true;
        // In a unit name \x2d is an escaped dash, so "firefox\x2desr" is the id firefox-esr, while
        // a plain dash separates the parts.
        QTest::newRow("an id with a dash, escaped") << "app-gnome-firefox\\x2desr-1234.scope"
                                                    << "firefox-esr" << true;
        QTest::newRow("an id that begins another") << "app-gnome-firefox\\x2desr-1234.scope"
                                                   << "firefox" << false;
        // The whole id has to match: "org.gnome.Terminal2" only begins with the id asked for.
        QTest::newRow("a longer id ending the same") << "app-gnome-org.gnome.Terminal2-1.scope"
                                                     << "org.gnome.Terminal" << false;
        QTest::newRow("not an app's unit") << "session-2.scope"
                                           << "session" << false;
    }
    void unitsOfAnApp() {
        QFETCH(QString, unit);
        QFETCH(QString, id);
        QFETCH(bool, of);
        QCOMPARE(SystemdAppWatch::isUnitOf(unit, id), of);
    }

    // The service manager on a private bus says when an app's unit starts and ends.
    void theServiceManagerTells() {
        PrivateBus bus;
        QVERIFY(bus.startServiceManager());
        QDBusConnection connection = bus.connect(QStringLiteral("watch"));
        QVERIFY(SystemdAppWatch::isAvailable(connection));
        // Calls the mock's own control interface and waits for the reply, so an error reply makes
        // the QVERIFY around it fail. It uses a connection apart from the one being watched.
        const auto manage = [&bus](const char* method, const QString& unit) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.systemd1"),
                QStringLiteral("/org/freedesktop/systemd1"),
                QStringLiteral("org.freedesktop.DBus.Mock"), QString::fromLatin1(method));
            call << unit;
            return bus.connect(QStringLiteral("test")).call(call).type() ==
                   QDBusMessage::ReplyMessage;
        };
        // One already runs when the watch begins.
        QVERIFY(manage("StartUnit", QStringLiteral("app-gnome-org.example.Editor-17.scope")));
        SystemdAppWatch watch(connection);
        // Set up before follow, so that finding the first app counts as a change too.
        QSignalSpy changed(&watch, &AppWatch::runningChanged);
        watch.follow({{"org.example.Editor", "Editor", "", "editor"},
                      {"org.example.Player", "Player", "", "player"}});
        // What the bus says is taken in by the event loop, which QTRY_COMPARE keeps running until
        // the set matches.
        QTRY_COMPARE(watch.running(), QSet<QString>{"org.example.Editor"});
        QVERIFY(manage("StartUnit", QStringLiteral("app-org.example.Player@3.service")));
        QTRY_COMPARE(watch.running(), (QSet<QString>{"org.example.Editor", "org.example.Player"}));
        // An app that is not followed: it must neither enter the set nor raise the signal.
        QVERIFY(manage("StartUnit", QStringLiteral("app-gnome-org.example.Other-5.scope")));
        QVERIFY(manage("EndUnit", QStringLiteral("app-gnome-org.example.Editor-17.scope")));
        QTRY_COMPARE(watch.running(), QSet<QString>{"org.example.Player"});
        // Editor found, Player started, Editor ended. The unit of org.example.Other adds no
        // fourth.
        QCOMPARE(changed.count(), 3);
    }

    // Without one: the user's processes, looked at now and then.
    void theProcessesTell() {
        QTemporaryDir dir;
        // A program of its own name: a copy of sleep.
        const QString program = dir.filePath(QStringLiteral("tovani-test-app"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        // The copy has to be executable by the user who runs the test.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        ProcAppWatch watch;
        watch.follow({{"org.example.Test", "Test", "", "tovani-test-app"}});
        QVERIFY(watch.running().isEmpty());
        QProcess app;
        // Sleeps for 300 seconds, far longer than the test needs, and is killed below.
        app.start(program, {QStringLiteral("300")});
        QVERIFY(app.waitForStarted());
        // Looks at once, so the test does not depend on when the watch would next look by itself.
        watch.scan();
        QCOMPARE(watch.running(), QSet<QString>{"org.example.Test"});
        app.kill();
        // Waiting also collects the ended child; until then its process entry would remain for the
        // scan to meet.
        app.waitForFinished();
        watch.scan();
        QVERIFY(watch.running().isEmpty());
        // Not looking at all while no app is followed.
        watch.follow({});
        QVERIFY(watch.findChild<QTimer*>() == nullptr || !watch.findChild<QTimer*>()->isActive());
    }

    // Each running app of the list holds the session, named by the app; removed from the list,
    // it holds nothing.
    void appsOfTheListHold() {
        QTemporaryDir apps;
        writeEntry(apps.path(), "org.example.Editor.desktop", "Name=Editor\nExec=editor\n");
        writeEntry(apps.path(), "org.example.Player.desktop", "Name=Player\nExec=player\n");
        EngineFixture f;
        f.settings->setMode(OperatingMode::keepAwake);
        // "gone.app" has no entry in the folder, so only two of the three ids can be followed.
        f.settings->setAutomationApps({"org.example.Editor", "org.example.Player", "gone.app"});
        auto watch = std::make_unique<FakeAppWatch>();
        // The reference is taken before the watch is moved into the holds, which own it from then
        // on, so it is good only as long as they keep it.
        FakeAppWatch& fake = *watch;
        AppHolds holds(*f.settings, *f.holders, std::move(watch), {apps.path()});
        QCOMPARE(fake.followed.size(), 2);
        fake.set({"org.example.Editor"});
        QVERIFY(f.engine->state().isActive());
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while Editor runs"));
        fake.set({"org.example.Editor", "org.example.Player"});
        // Two apps hold, yet they share one session, as the titles at the end show.
        QCOMPARE(holds.holding(), 2);
        // Editor ends while Player still runs, and one remaining holder is enough to keep the
        // session.
        fake.set({"org.example.Player"});
        QVERIFY(f.engine->state().isActive());
        // Player still runs but is off the list, and Editor is on the list but no longer runs, so
        // nothing is left to hold.
        f.settings->setAutomationApps({"org.example.Editor"});
        QCOMPARE(holds.holding(), 0);
        QVERIFY(f.engine->state().isInactive());
        // One start and one end: neither the second app nor the handover from Editor to Player
        // began a new session.
        QCOMPARE(f.titles(), (QStringList{"Tovani is on", "Session ended"}));
    }
};

// Runs with a QCoreApplication, so the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestAutomation)
#include "tst_automation.moc"
