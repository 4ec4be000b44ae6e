/*
 * Follows the X11 active window and reports whether its state lists full screen. The constructor
 * interns the atoms, selects events on the root window and reads the first state; from then on the
 * socket notifier runs drain(), and handle() picks what to read again. The reads form a chain:
 * readWindowManager() decides availability and leads to readActiveWindow(), which leads to
 * readState(). m_checkWindow and m_active hold the two windows being followed, and listen()
 * derives its event selection from them, so they must be assigned before it is called.
 */
#include "x11fullscreenwatch.h"

#include <QSocketNotifier>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {
// XCB allocates replies with malloc, so they must go back through free and not delete.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Generous: window managers list a few hundred atoms at most.
constexpr uint32_t maxAtoms = 4096;
} // namespace

X11FullScreenWatch::X11FullScreenWatch(const QString& display, QObject* parent)
    : FullScreenWatch(parent) {
    const QByteArray name = display.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : name.constData(), &screenNumber);
    // xcb_connect returns an object even on failure, and that object must be disconnected too.
    // m_connection then stays null and the watch stays unavailable.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps to the display's default screen. The check on rem stops at the last screen, so data
    // stays valid even if the number is too high.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;

    const std::array<const char*, 5> names{"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                           "_NET_ACTIVE_WINDOW", "_NET_WM_STATE",
                                           "_NET_WM_STATE_FULLSCREEN"};
    std::array<xcb_intern_atom_cookie_t, 5> cookies{};
    // All five requests go out before the first reply is awaited, which costs one round trip
    // instead of five. The 0 creates an atom that does not exist yet, so a window manager started
    // later will use the same one.
    for (size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t*, 5> atoms{&m_supportedAtom, &m_checkAtom, &m_activeAtom, &m_stateAtom,
                                     &m_fullScreenAtom};
    for (size_t i = 0; i < names.size(); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
        *atoms[i] = reply ? reply->atom : XCB_NONE;
    }
    // Selected before the first read, so that a change between the two still arrives as an event.
    listen(m_root);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11FullScreenWatch::drain);
    readWindowManager();
    // Waiting for the replies may have queued events the socket will not announce again.
    QMetaObject::invokeMethod(this, &X11FullScreenWatch::drain, Qt::QueuedConnection);
}

X11FullScreenWatch::~X11FullScreenWatch() {
    // The notifier goes before the connection closes its socket, so it never watches a closed
    // descriptor.
    m_notifier.reset();
    // The server drops this client's selections with the connection.
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11FullScreenWatch::drain() {
    if (!m_connection)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        // The server went away: its socket would read as ready forever.
        m_notifier->setEnabled(false);
        // Cleared first, so that setAvailable() finds no previous window to send a request for on
        // the dead connection.
        m_checkWindow = m_active = XCB_NONE;
        setAvailable(false);
    }
}

void X11FullScreenWatch::handle(const xcb_generic_event_t* event) {
    // Errors (response type 0) are for windows that were destroyed under a request: the
    // events that follow say what changed.
    const uint8_t type = event->response_type & 0x7f;
    // The bit masked off above only marks events sent by another client.
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == m_root) {
            // Either property can change whether the window manager counts as usable, so
            // everything is read again from the top.
            if (notify->atom == m_checkAtom || notify->atom == m_supportedAtom)
                readWindowManager();
            else if (notify->atom == m_activeAtom && m_available)
                readActiveWindow();
        } else if (notify->window == m_active && notify->atom == m_stateAtom) {
            readState();
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (destroyed->window == m_checkWindow) {
            // The window manager left; its properties on the root stay behind.
            m_checkWindow = XCB_NONE;
            // The stale root property may still name the destroyed window; reading that window
            // then fails and the watch becomes unavailable. If a new window manager has already
            // put its own window there, it is picked up at once.
            readWindowManager();
        } else if (destroyed->window == m_active) {
            m_active = XCB_NONE;
            // The next active window is not looked up here: it comes with the change of the root's
            // property.
            setFullScreen(false);
        }
    }
}

void X11FullScreenWatch::readWindowManager() {
    const xcb_window_t check = windowProperty(m_root, m_checkAtom);
    // The role moves before the two listen() calls, so the old window loses only the events of
    // this role and keeps those it needs if it is also the active window.
    if (check != m_checkWindow) {
        const xcb_window_t previous = m_checkWindow;
        m_checkWindow = check;
        listen(previous);
        listen(check);
    }
    // Listened to before it is read, so that its end cannot fall in between.
    const bool running = check != XCB_NONE && windowProperty(check, m_checkAtom) == check;
    // The root must list both atoms; without either one, the later reads would say nothing
    // reliable about full screen.
    setAvailable(running && listsAtoms(m_root, m_supportedAtom, m_activeAtom, m_fullScreenAtom));
    if (m_available)
        readActiveWindow();
}

void X11FullScreenWatch::readActiveWindow() {
    const xcb_window_t active = windowProperty(m_root, m_activeAtom);
    if (active != m_active) {
        const xcb_window_t previous = m_active;
        m_active = active;
        listen(previous);
        listen(active);
    }
    // Read even when the window is the same, and after listen(), so a state change in between
    // shows up here or as an event.
    readState();
}

void X11FullScreenWatch::readState() {
    // Passing the same atom twice turns the test for two atoms into a test for one.
    setFullScreen(m_active != XCB_NONE &&
                  listsAtoms(m_active, m_stateAtom, m_fullScreenAtom, m_fullScreenAtom));
}

void X11FullScreenWatch::listen(xcb_window_t window) {
    if (window == XCB_NONE || xcb_connection_has_error(m_connection))
        return;
    // The mask replaces this client's earlier selection on the window instead of adding to it, so
    // it is built from all present roles. A window that is both check and active window gets
    // property and structure events; one that lost its last role gets none.
    uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    if (window == m_root)
        mask |= XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (window == m_checkWindow)
        mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (window == m_active)
        mask |= XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Unchecked: on a window already gone the error arrives as an event and is skipped.
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
}

xcb_window_t X11FullScreenWatch::windowProperty(xcb_window_t window, xcb_atom_t property) {
    // Asks for one 32-bit unit, enough for a single window id.
    const auto cookie = xcb_get_property(m_connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, &error));
    std::free(error);
    // A vanished window gives no reply, and a missing property or one of another type gives no
    // value; all of them end as XCB_NONE.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool X11FullScreenWatch::listsAtoms(xcb_window_t window, xcb_atom_t property, xcb_atom_t first,
                                    xcb_atom_t second) {
    const auto cookie =
        xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ATOM, 0, maxAtoms);
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, &error));
    std::free(error);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    bool hasFirst = false;
    bool hasSecond = false;
    for (int i = 0; i < count; ++i) {
        hasFirst = hasFirst || atoms[i] == first;
        hasSecond = hasSecond || atoms[i] == second;
    }
    return hasFirst && hasSecond;
}

void X11FullScreenWatch::setAvailable(bool available) {
    if (!available) {
        // Runs even when the watch was already unavailable, so a leftover active window is always
        // released. Full screen ends before the change of availability is announced.
        const xcb_window_t previous = m_active;
        m_active = XCB_NONE;
        listen(previous);
        setFullScreen(false);
    }
    if (available == m_available)
        return;
    // Stored before the signal, so a slot that calls available() sees the new value.
    m_available = available;
    emit availableChanged(available);
}
