#include "ewmhclient.h"
#include "ownxserver.h"
#include "spyvalues.h"
#include "x11desktop.h"
#include "x11fullscreenwatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

// The X11 watch on X servers of the test's own under a real window manager (openbox), which
// makes windows full screen and active as a pager asks it to.
class TestX11FullScreen : public QObject {
    Q_OBJECT

    // An X server with openbox managing it.
    struct Desktop {
        OwnXServer server;
        X11Desktop windowManager;
        bool start() {
            return server.start() && OwnXServer::onDisplay(server.display(), [this] {
                       return windowManager.start();
                   });
        }
    };

private slots:
    void initTestCase() {
        // As the program does: a write to a server that just died fails instead of killing.
        std::signal(SIGPIPE, SIG_IGN);
    }

    // Full screen is the active window's: entering and leaving it, another window taking the
    // focus while it stays full screen, the focus coming back, the window's end.
    void followsTheActiveWindow() {
        Desktop desktop;
        QVERIFY(desktop.start());
        X11FullScreenWatch watch(desktop.server.display());
        QVERIFY(watch.available());
        QVERIFY(!watch.fullScreen());
        QSignalSpy changes(&watch, &FullScreenWatch::fullScreenChanged);
        EwmhClient client(desktop.server.display());
        const xcb_window_t film = client.open();
        QVERIFY(film);

        QVERIFY(client.setFullScreen(film, true));
        QTRY_VERIFY(watch.fullScreen());
        QVERIFY(client.setFullScreen(film, false));
        QTRY_VERIFY(!watch.fullScreen());
        QVERIFY(client.setFullScreen(film, true));
        QTRY_VERIFY(watch.fullScreen());

        const xcb_window_t other = client.open();
        QVERIFY(other);
        QVERIFY(client.isFullScreen(film));
        QTRY_VERIFY(!watch.fullScreen());
        QVERIFY(client.activate(film));
        QTRY_VERIFY(watch.fullScreen());

        client.destroy(film);
        QTRY_VERIFY(!watch.fullScreen());
        QCOMPARE(firstArguments<bool>(changes),
                 (QList<bool>{true, false, true, false, true, false}));
        QVERIFY(watch.available());
    }

    // Windows that vanish under the watch's requests (errors from the server) leave it working.
    void windowsVanishingMidRead() {
        Desktop desktop;
        QVERIFY(desktop.start());
        X11FullScreenWatch watch(desktop.server.display());
        EwmhClient client(desktop.server.display());
        for (int i = 0; i < 30; ++i)
            client.flash();
        const xcb_window_t window = client.open();
        QVERIFY(window);
        QVERIFY(client.setFullScreen(window, true));
        QTRY_VERIFY(watch.fullScreen());
        QVERIFY(watch.available());
    }

    // Without a window manager nothing tells the active window. One that starts is heard, and
    // its end too: an orderly one, or a crash that leaves its properties on the root window.
    void windowManagerComesAndGoes_data() {
        QTest::addColumn<bool>("crashes");
        QTest::newRow("ends") << false;
        QTest::newRow("crashes") << true;
    }
    void windowManagerComesAndGoes() {
        QFETCH(bool, crashes);
        OwnXServer server;
        QVERIFY(server.start());
        X11FullScreenWatch watch(server.display());
        QVERIFY(!watch.available());
        QSignalSpy available(&watch, &FullScreenWatch::availableChanged);
        // Mapped first: openbox may drop windows mapped while it starts, not those it finds.
        EwmhClient client(server.display());
        const xcb_window_t window = client.map();

        QProcess openbox;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        openbox.setProcessEnvironment(environment);
        openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QTRY_COMPARE_WITH_TIMEOUT(firstArguments<bool>(available), QList<bool>{true}, 30000);
        QVERIFY(client.waitUntilActive(window));
        QVERIFY(client.setFullScreen(window, true));
        QTRY_VERIFY(watch.fullScreen());

        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);
        crashes ? openbox.kill() : openbox.terminate();
        QVERIFY(openbox.waitForFinished(10000));
        QTRY_COMPARE(firstArguments<bool>(available), (QList<bool>{true, false}));
        QCOMPARE(firstArguments<bool>(fullScreen), QList<bool>{false});
    }

    // The X server goes away: the watch says so, once, and one made afterwards finds none.
    void serverGoesAway() {
        Desktop desktop;
        QVERIFY(desktop.start());
        X11FullScreenWatch watch(desktop.server.display());
        EwmhClient client(desktop.server.display());
        const xcb_window_t window = client.open();
        QVERIFY(window);
        QVERIFY(client.setFullScreen(window, true));
        QTRY_VERIFY(watch.fullScreen());
        QSignalSpy available(&watch, &FullScreenWatch::availableChanged);
        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);

        desktop.server.kill();
        QTRY_COMPARE(firstArguments<bool>(available), QList<bool>{false});
        QCOMPARE(firstArguments<bool>(fullScreen), QList<bool>{false});
        QVERIFY(!watch.fullScreen());
        QVERIFY(!X11FullScreenWatch(desktop.server.display()).available());
    }
};

QTEST_GUILESS_MAIN(TestX11FullScreen)
#include "spyvalues.h"
#include "tst_x11fullscreen.moc"
