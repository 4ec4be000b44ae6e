#pragma once

#include <QList>
#include <QString>
#include <QTest>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// An application and a pager on the test's X server, over a connection of their own: windows
// as an application makes them, full screen and activation asked of the window manager as a
// pager asks (EWMH client messages to the root window).
class EwmhClient {
public:
    explicit EwmhClient(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~EwmhClient() { xcb_disconnect(m_connection); }
    EwmhClient(const EwmhClient&) = delete;
    EwmhClient& operator=(const EwmhClient&) = delete;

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
