#include "desktopwindowactivation.h"

#include "qtx11connection.h"

#include <QWindow>

namespace {

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Before the window is mapped: the window manager ties the window to the launch it asked for.
void markLaunch(xcb_connection_t* c, xcb_window_t window, const ActivationToken& token) {
    const QByteArray id = token.startupId.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, internAtom(c, "_NET_STARTUP_ID"),
                        internAtom(c, "UTF8_STRING"), 8, uint32_t(id.size()), id.constData());
}

// The activation request with the time of the user's action, as a pager or launcher sends it.
void requestActivation(xcb_connection_t* c, xcb_window_t window, quint32 time) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // a normal application asks
    message.data.data32[1] = time;
    xcb_send_event(c, false, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// "remove: ID=...": the launch is complete, the desktop's busy cursor and task-bar entry for
// it end. Sent in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN.
void endLaunchFeedback(xcb_connection_t* c, xcb_window_t window, const QString& startupId) {
    QByteArray id = startupId.toUtf8();
    id.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray text = "remove: ID=\"" + id + "\"" + '\0';
    const xcb_atom_t begin = internAtom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internAtom(c, "_NET_STARTUP_INFO");
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 8;
        message.window = window;
        message.type = at == 0 ? begin : more;
        const QByteArray piece = text.mid(at, 20);
        std::copy(piece.begin(), piece.end(), message.data.data8);
        xcb_send_event(c, false, rootOf(c), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&message));
    }
}
} // namespace

void DesktopWindowActivation::bringForward(QWindow& window, const ActivationToken& token) {
    xcb_connection_t* c = token.startupId.isEmpty() ? nullptr : qtX11Connection();
    if (c) {
        window.create();
        markLaunch(c, xcb_window_t(window.winId()), token);
    }
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Qt takes the token from the environment at the next activation, the one of showing a
    // hidden window or the one asked for below.
    if (wayland && !token.xdgToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.xdgToken.toUtf8());
    const bool wasVisible = window.isVisible();
    window.show();
    window.raise();
    if (!wayland || wasVisible || token.xdgToken.isEmpty())
        window.requestActivate();
    if (c) {
        const auto id = xcb_window_t(window.winId());
        if (const quint32 time = token.startupTime())
            requestActivation(c, id, time);
        endLaunchFeedback(c, id, token.startupId);
        xcb_flush(c);
    }
}
