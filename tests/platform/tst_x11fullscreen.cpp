#include "ownxserver.h"
#include "x11desktop.h"
#include "x11fullscreenwatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// An application and a pager on the test's X server, over a connection of their own: windows
// as an application makes them, full screen and activation asked of the window manager as a
// pager asks (EWMH client messages to the root window).
class Client {
public:
    explicit Client(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~Client() { xcb_disconnect(m_connection); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A new window, once the window manager has made it the active one; none if it did not.
    xcb_window_t open() {
        const xcb_window_t window = map();
        return waitUntilActive(window) ? window : XCB_NONE;
    }
    xcb_window_t map() {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        return window;
    }
    // Once managed (WM_STATE set), activation is asked, in case focusing new windows is off.
    bool waitUntilActive(xcb_window_t window) {
        return QTest::qWaitFor([&] { return has(window, atom("WM_STATE")); }, 10000) &&
               activate(window);
    }
    // Opens a window and destroys it at once, without waiting for the window manager.
    void flash() {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(m_connection, window);
        send(window, atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
        xcb_destroy_window(m_connection, window);
        xcb_flush(m_connection);
    }
    void destroy(xcb_window_t window) {
        xcb_destroy_window(m_connection, window);
        xcb_flush(m_connection);
    }
    // Waits for the window manager to have done it.
    bool setFullScreen(xcb_window_t window, bool on) {
        send(window, atom("_NET_WM_STATE"),
             {on ? 1u : 0u, atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0});
        return QTest::qWaitFor([&] { return isFullScreen(window) == on; }, 10000);
    }
    bool activate(xcb_window_t window) {
        send(window, atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
        return QTest::qWaitFor([&] { return active() == window; }, 10000);
    }
    bool isFullScreen(xcb_window_t window) {
        const auto values = property(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
        return values.contains(atom("_NET_WM_STATE_FULLSCREEN"));
    }

private:
    xcb_window_t active() {
        const auto values = property(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        return values.isEmpty() ? XCB_NONE : values.first();
    }
    bool has(xcb_window_t window, xcb_atom_t name) {
        return !property(window, name, XCB_GET_PROPERTY_TYPE_ANY).isEmpty();
    }
    QList<uint32_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 64), nullptr);
        QList<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values = QList<uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }
    void send(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        std::memcpy(message.data.data32, data.data(), sizeof(message.data.data32));
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
};

QList<bool> values(const QSignalSpy& spy) {
    QList<bool> list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.first().toBool();
    return list;
}
} // namespace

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
        Client client(desktop.server.display());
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
        QCOMPARE(values(changes), (QList<bool>{true, false, true, false, true, false}));
        QVERIFY(watch.available());
    }

    // Windows that vanish under the watch's requests (errors from the server) leave it working.
    void windowsVanishingMidRead() {
        Desktop desktop;
        QVERIFY(desktop.start());
        X11FullScreenWatch watch(desktop.server.display());
        Client client(desktop.server.display());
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
        Client client(server.display());
        const xcb_window_t window = client.map();

        QProcess openbox;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        openbox.setProcessEnvironment(environment);
        openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QTRY_COMPARE_WITH_TIMEOUT(values(available), QList<bool>{true}, 30000);
        QVERIFY(client.waitUntilActive(window));
        QVERIFY(client.setFullScreen(window, true));
        QTRY_VERIFY(watch.fullScreen());

        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);
        crashes ? openbox.kill() : openbox.terminate();
        QVERIFY(openbox.waitForFinished(10000));
        QTRY_COMPARE(values(available), (QList<bool>{true, false}));
        QCOMPARE(values(fullScreen), QList<bool>{false});
    }

    // The X server goes away: the watch says so, once, and one made afterwards finds none.
    void serverGoesAway() {
        Desktop desktop;
        QVERIFY(desktop.start());
        X11FullScreenWatch watch(desktop.server.display());
        Client client(desktop.server.display());
        const xcb_window_t window = client.open();
        QVERIFY(window);
        QVERIFY(client.setFullScreen(window, true));
        QTRY_VERIFY(watch.fullScreen());
        QSignalSpy available(&watch, &FullScreenWatch::availableChanged);
        QSignalSpy fullScreen(&watch, &FullScreenWatch::fullScreenChanged);

        desktop.server.kill();
        QTRY_COMPARE(values(available), QList<bool>{false});
        QCOMPARE(values(fullScreen), QList<bool>{false});
        QVERIFY(!watch.fullScreen());
        QVERIFY(!X11FullScreenWatch(desktop.server.display()).available());
    }
};

QTEST_GUILESS_MAIN(TestX11FullScreen)
#include "tst_x11fullscreen.moc"
