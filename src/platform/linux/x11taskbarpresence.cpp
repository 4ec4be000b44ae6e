/*
 * Hides a window from the taskbar and pager, or shows it there again, by the route its visibility
 * calls for. A visible window's states are the window manager's to change, so it is asked with a
 * client message sent to the root window; for a hidden one the property is rewritten directly, to
 * be found when the window is mapped. Both routes handle the same two atoms, and setSkipTaskbar()
 * picks one and flushes.
 */
#include "x11taskbarpresence.h"

#include "qtx11connection.h"

#include <QWindow>

namespace {

// A withdrawn window: edit the property, keeping whatever other states it holds.
void writeState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state,
                const xcb_atom_t (&ours)[2], bool skip) {
    QList<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, false, window, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        // A window without the property gives another type, so the list stays empty. The value's
        // length is in bytes: 12 bytes are three atoms.
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    for (xcb_atom_t a : ours) {
        // Removed first even when adding, so repeated calls leave no duplicates.
        atoms.removeAll(a);
        if (skip)
            atoms.append(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.constData());
}

// A mapped window: ask the window manager.
void requestState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state,
                  const xcb_atom_t (&ours)[2], bool skip) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    message.data.data32[1] = ours[0];
    message.data.data32[2] = ours[1];
    message.data.data32[3] = 1; // a normal application asks
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}
} // namespace

std::unique_ptr<TaskbarPresence> X11TaskbarPresence::createIfAvailable() {
    if (!qtX11Connection())
        return nullptr;
    return std::make_unique<X11TaskbarPresence>();
}

void X11TaskbarPresence::setSkipTaskbar(QWindow& window, bool skip) {
    xcb_connection_t* c = qtX11Connection();
    // winId() would create the native window if there were none, so the handle is checked first.
    if (!c || !window.handle())
        return;
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t ours[2] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (window.isVisible())
        requestState(c, id, state, ours, skip);
    else
        writeState(c, id, state, ours, skip);
    xcb_flush(c);
}
