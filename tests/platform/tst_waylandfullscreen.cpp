#include "headlesssway.h"
#include "spyvalues.h"
#include "waylandclients.h"
#include "waylandconnection.h"
#include "wlrfullscreenwatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The wlroots watch against a real compositor: Debian's headless sway, with windows of a real
// Qt application, made full screen and moved away from by sway's own commands.
class TestWaylandFullScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessSway> sway;
    std::vector<std::unique_ptr<QProcess>> windows;

    // A window titled `title`, once sway has it.
    bool openWindow(const QString& title) {
        auto& window = windows.emplace_back(std::make_unique<QProcess>());
        WaylandClients::startWindow(*window, sway->socket(), title);
        return QTest::qWaitFor([&] { return command(title, QStringLiteral("focus")); }, 15000);
    }
    bool command(const QString& title, const QString& what) {
        return sway->swaymsg({QStringLiteral("[title=\"%1\"]").arg(title), what});
    }

private slots:
    void init() {
        sway = std::make_unique<HeadlessSway>();
        QVERIFY2(sway->start(), qPrintable(sway->error()));
    }
    void cleanup() {
        for (const auto& window : windows) {
            window->kill();
            window->waitForFinished(5000);
        }
        windows.clear();
        sway.reset();
    }

    // Full screen is the focused window's: entering and leaving it, another workspace taking
    // the focus while it stays full screen, the focus coming back, the window's end.
    void followsTheFocusedWindow() {
        auto connection = WaylandConnection::open(sway->socket());
        QVERIFY(connection);
        WlrFullScreenWatch watch(*connection);
        QVERIFY(watch.available());
        QSignalSpy changes(&watch, &FullScreenWatch::fullScreenChanged);
        QVERIFY(openWindow(QStringLiteral("film")));
        QVERIFY(!watch.fullScreen());

        QVERIFY(sway->swaymsg({QStringLiteral("fullscreen")}));
        QTRY_VERIFY(watch.fullScreen());
        QVERIFY(sway->swaymsg({QStringLiteral("fullscreen")}));
        QTRY_VERIFY(!watch.fullScreen());
        QVERIFY(sway->swaymsg({QStringLiteral("fullscreen")}));
        QTRY_VERIFY(watch.fullScreen());

        QVERIFY(sway->swaymsg({QStringLiteral("workspace"), QStringLiteral("2")}));
        QTRY_VERIFY(!watch.fullScreen());
        QVERIFY(sway->swaymsg({QStringLiteral("workspace"), QStringLiteral("1")}));
        QTRY_VERIFY(watch.fullScreen());

        windows.front()->kill();
        QTRY_VERIFY(!watch.fullScreen());
        QCOMPARE(firstArguments<bool>(changes),
                 (QList<bool>{true, false, true, false, true, false}));
        QVERIFY(watch.available());
    }

    // A watch made while a window is already full screen sees it among the toplevels the
    // compositor lists first, also on a connection that has long been in use; one that goes
    // leaves the others on the connection working.
    void watchesComeAndGo() {
        auto connection = WaylandConnection::open(sway->socket());
        QVERIFY(connection);
        auto first = std::make_unique<WlrFullScreenWatch>(*connection);
        QVERIFY(openWindow(QStringLiteral("slides")));
        QVERIFY(command(QStringLiteral("slides"), QStringLiteral("fullscreen enable")));
        QTRY_VERIFY(first->fullScreen());

        WlrFullScreenWatch second(*connection);
        QTRY_VERIFY(second.fullScreen());
        first.reset();
        QVERIFY(openWindow(QStringLiteral("notes")));
        QVERIFY(command(QStringLiteral("slides"), QStringLiteral("fullscreen disable")));
        QTRY_VERIFY(!second.fullScreen());
        QVERIFY(command(QStringLiteral("notes"), QStringLiteral("fullscreen enable")));
        QTRY_VERIFY(second.fullScreen());
        QVERIFY(connection->isConnected());
    }

    // The compositor goes away: the watch says so, full screen ends with it.
    void compositorGoesAway() {
        auto connection = WaylandConnection::open(sway->socket());
        QVERIFY(connection);
        WlrFullScreenWatch watch(*connection);
        QVERIFY(openWindow(QStringLiteral("game")));
        QVERIFY(command(QStringLiteral("game"), QStringLiteral("fullscreen enable")));
        QTRY_VERIFY(watch.fullScreen());
        QSignalSpy available(&watch, &FullScreenWatch::availableChanged);
        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);

        sway->kill();
        QTRY_COMPARE(firstArguments<bool>(available), QList<bool>{false});
        QCOMPARE(firstArguments<bool>(fullScreen), QList<bool>{false});
        QVERIFY(!watch.available());
    }
};

QTEST_GUILESS_MAIN(TestWaylandFullScreen)
#include "tst_waylandfullscreen.moc"
