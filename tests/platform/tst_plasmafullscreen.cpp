#include "headlesskwin.h"
#include "plasmafullscreenwatch.h"
#include "spyvalues.h"
#include "waylandclients.h"
#include "waylandconnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The Plasma watch against a real KWin on its virtual backend, with windows of a real Qt
// application that make themselves full screen.
class TestPlasmaFullScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessKwin> kwin;
    std::vector<std::unique_ptr<QProcess>> windows;

    // KWin with its permission checks off, as the test program has no desktop entry.
    void startKwin() {
        kwin->setPermissionChecks(false);
        QVERIFY2(kwin->start(), qPrintable(kwin->error()));
    }
    QProcess& openWindow(const QString& title) {
        auto& window = windows.emplace_back(std::make_unique<QProcess>());
        WaylandClients::startWindow(*window, kwin->socket(), title);
        return *window;
    }
    static void tell(QProcess& window, const QByteArray& line) { window.write(line + '\n'); }

private slots:
    void initTestCase() {
        // On KWin's PATH too, so that an entry naming it bare could be found there.
        qputenv("PATH",
                QCoreApplication::applicationDirPath().toLocal8Bit() + ':' + qgetenv("PATH"));
    }
    void init() { kwin = std::make_unique<HeadlessKwin>(); }
    void cleanup() {
        for (const auto& window : windows) {
            window->kill();
            window->waitForFinished(5000);
        }
        windows.clear();
        kwin.reset();
    }

    // KWin lists its windows only to programs a desktop entry grants them: the entry whose first
    // Exec word is the program's executable, its X-KDE-Wayland-Interfaces a list KDE's way,
    // separated by commas (semicolons are taken as part of a name).
    void onlyForProgramsGrantedIt_data() {
        QTest::addColumn<bool>("checks");
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QByteArray>("interfaces");
        QTest::addColumn<bool>("offered");
        const QByteArray self = QCoreApplication::applicationFilePath().toUtf8();
        const QByteArray granted = "org_kde_kwin_fake_input,org_kde_plasma_window_management";
        QTest::newRow("checks off") << false << QByteArray() << QByteArray() << true;
        QTest::newRow("no entry") << true << QByteArray() << QByteArray() << false;
        QTest::newRow("granted") << true << self + " --flag" << granted << true;
        QTest::newRow("alone") << true << self << QByteArray("org_kde_plasma_window_management")
                               << true;
        QTest::newRow("other interfaces")
            << true << self << QByteArray("org_kde_kwin_fake_input") << false;
        QTest::newRow("semicolons") << true << self
                                    << QByteArray("org_kde_kwin_fake_input;"
                                                  "org_kde_plasma_window_management;")
                                    << false;
        QTest::newRow("by bare name")
            << true << QByteArray("tst_plasmafullscreen") << granted << false;
    }
    void onlyForProgramsGrantedIt() {
        QFETCH(bool, checks);
        QFETCH(QByteArray, exec);
        QFETCH(QByteArray, interfaces);
        QFETCH(bool, offered);
        kwin->setPermissionChecks(checks);
        if (!exec.isEmpty())
            kwin->addApplication(QStringLiteral("test.desktop"),
                                 "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec +
                                     "\nX-KDE-Wayland-Interfaces=" + interfaces + '\n');
        QVERIFY2(kwin->start(), qPrintable(kwin->error()));
        auto connection = WaylandConnection::open(kwin->socket());
        QVERIFY(connection);
        QCOMPARE(connection->offered().contains(QStringLiteral("org_kde_plasma_window_management")),
                 offered);
        PlasmaFullScreenWatch watch(*connection);
        QCOMPARE(watch.available(), offered);
    }

    // Full screen is the active window's: entering and leaving it, another window taking the
    // activation while it stays full screen, the activation coming back as that one closes, the
    // window's end.
    void followsTheActiveWindow() {
        startKwin();
        auto connection = WaylandConnection::open(kwin->socket());
        QVERIFY(connection);
        PlasmaFullScreenWatch watch(*connection);
        QVERIFY(watch.available());
        QSignalSpy changes(&watch, &FullScreenWatch::fullScreenChanged);
        QProcess& film = openWindow(QStringLiteral("film"));
        QVERIFY(film.waitForStarted(5000));
        tell(film, "fullscreen");
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), 15000);
        tell(film, "normal");
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), 15000);
        tell(film, "fullscreen");
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), 15000);

        QProcess& notes = openWindow(QStringLiteral("notes"));
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), 15000);
        notes.kill();
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), 15000);

        film.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), 15000);
        QCOMPARE(firstArguments<bool>(changes),
                 (QList<bool>{true, false, true, false, true, false}));
        QVERIFY(watch.available());
    }

    // A watch made while a window is already full screen sees it among the windows KWin
    // announces first; one that goes leaves the others on the connection working.
    void watchesComeAndGo() {
        startKwin();
        auto connection = WaylandConnection::open(kwin->socket());
        QVERIFY(connection);
        auto first = std::make_unique<PlasmaFullScreenWatch>(*connection);
        QProcess& slides = openWindow(QStringLiteral("slides"));
        QVERIFY(slides.waitForStarted(5000));
        tell(slides, "fullscreen");
        QTRY_VERIFY_WITH_TIMEOUT(first->fullScreen(), 15000);

        PlasmaFullScreenWatch second(*connection);
        QTRY_VERIFY_WITH_TIMEOUT(second.fullScreen(), 15000);
        first.reset();
        tell(slides, "normal");
        QTRY_VERIFY_WITH_TIMEOUT(!second.fullScreen(), 15000);
        QVERIFY(connection->isConnected());
    }

    // KWin goes away: the watch says so, full screen ends with it.
    void compositorGoesAway() {
        startKwin();
        auto connection = WaylandConnection::open(kwin->socket());
        QVERIFY(connection);
        PlasmaFullScreenWatch watch(*connection);
        QProcess& game = openWindow(QStringLiteral("game"));
        QVERIFY(game.waitForStarted(5000));
        tell(game, "fullscreen");
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), 15000);
        QSignalSpy available(&watch, &FullScreenWatch::availableChanged);
        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);

        kwin->kill();
        QTRY_COMPARE_WITH_TIMEOUT(firstArguments<bool>(available), QList<bool>{false}, 15000);
        QCOMPARE(firstArguments<bool>(fullScreen), QList<bool>{false});
        QVERIFY(!watch.available());
    }
};

QTEST_GUILESS_MAIN(TestPlasmaFullScreen)
#include "tst_plasmafullscreen.moc"
