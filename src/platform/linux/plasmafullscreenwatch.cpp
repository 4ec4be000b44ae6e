/*
 * Keeps a list of the desktop's windows with their last reported state and derives one answer from
 * it: whether some window is both active and full screen. The window manager announces windows to
 * the static callbacks, which reach the object through the listener's data pointer and pass new
 * handles to follow(). Later state and unmap events change the list, then update() works out the
 * answer afresh. When the connection is lost, lose() empties everything and reports the watch as
 * unavailable.
 */
#include "plasmafullscreenwatch.h"

#include "plasma-window-management-client-protocol.h"
#include "waylandconnection.h"

#include <algorithm>
#include <wayland-client.h>

namespace {
// Both bits have to be set on the same window, so tests compare with the whole mask. A test for
// nonzero would also accept a full-screen window in the background.
constexpr uint32_t activeFullScreen = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                                      ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_FULLSCREEN;

// The client library aborts when an event arrives for an empty listener slot, so events of no
// interest still need a function.
void ignoreUint(void*, org_kde_plasma_window_management*, uint32_t) {}
void ignoreArray(void*, org_kde_plasma_window_management*, wl_array*) {}
void ignoreString(void*, org_kde_plasma_window_management*, const char*) {}

void ignoreWindow(void*, org_kde_plasma_window*) {}
void ignoreWindowString(void*, org_kde_plasma_window*, const char*) {}
void ignoreWindowInt(void*, org_kde_plasma_window*, int32_t) {}
void ignoreWindowUint(void*, org_kde_plasma_window*, uint32_t) {}
void ignoreParent(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
void ignoreGeometry(void*, org_kde_plasma_window*, int32_t, int32_t, uint32_t, uint32_t) {}
void ignoreMenu(void*, org_kde_plasma_window*, const char*, const char*) {}
} // namespace

PlasmaFullScreenWatch::PlasmaFullScreenWatch(WaylandConnection& connection, QObject* parent)
    : FullScreenWatch(parent)
    , m_connection(connection) {
    // Every early return from here leaves m_management null, which is what available() reports.
    org_kde_plasma_window_management* management = m_connection.bindPlasmaWindowManagement();
    if (!management)
        return;
    // Before version 4 a window could not be destroyed, so each would be kept for good.
    if (org_kde_plasma_window_management_get_version(management) <
        ORG_KDE_PLASMA_WINDOW_DESTROY_SINCE_VERSION) {
        org_kde_plasma_window_management_destroy(management);
        return;
    }
    // Static because the library keeps the pointer and does not copy the table. The entries must
    // stay in the protocol's event order.
    static const org_kde_plasma_window_management_listener listener{
        &ignoreUint,   &PlasmaFullScreenWatch::window,         &ignoreArray,
        &ignoreString, &PlasmaFullScreenWatch::windowWithUuid,
    };
    org_kde_plasma_window_management_add_listener(management, &listener, this);
    m_management = management;
    m_connection.flush();
    connect(&m_connection, &WaylandConnection::disconnected, this, &PlasmaFullScreenWatch::lose);
}

// After lose() the list is empty and m_management is null, so nothing is destroyed twice.
PlasmaFullScreenWatch::~PlasmaFullScreenWatch() {
    // Also after the compositor went away: the client library then frees the proxies unsent.
    for (const Window& w : m_windows)
        org_kde_plasma_window_destroy(w.handle);
    if (m_management)
        org_kde_plasma_window_management_destroy(m_management);
    m_connection.flush();
}

void PlasmaFullScreenWatch::window(void* data, org_kde_plasma_window_management* management,
                                   uint32_t id) {
    // Versions 13 and later announce a window by its uuid instead.
    static_cast<PlasmaFullScreenWatch*>(data)->follow(
        org_kde_plasma_window_management_get_window(management, id));
}

void PlasmaFullScreenWatch::windowWithUuid(void* data, org_kde_plasma_window_management* management,
                                           uint32_t, const char* uuid) {
    static_cast<PlasmaFullScreenWatch*>(data)->follow(
        org_kde_plasma_window_management_get_window_by_uuid(management, uuid));
}

void PlasmaFullScreenWatch::follow(org_kde_plasma_window* handle) {
    static const org_kde_plasma_window_listener listener{
        &ignoreWindowString, &ignoreWindowString, &PlasmaFullScreenWatch::stateChanged,
        &ignoreWindowInt,    &ignoreWindowString, &PlasmaFullScreenWatch::unmapped,
        &ignoreWindow,       &ignoreParent,       &ignoreGeometry,
        &ignoreWindow,       &ignoreWindowUint,   &ignoreWindowString,
        &ignoreWindowString, &ignoreMenu,         &ignoreWindowString,
        &ignoreWindowString, &ignoreWindowString,
    };
    // The state starts at 0, so a new window does not count until its first state event, and no
    // update() is needed here.
    m_windows.push_back(Window{handle});
    // The callbacks get the watch, not the list entry, because a growing vector moves its entries.
    // They find the entry again by its handle.
    org_kde_plasma_window_add_listener(handle, &listener, this);
}

void PlasmaFullScreenWatch::stateChanged(void* data, org_kde_plasma_window* handle,
                                         uint32_t flags) {
    auto* self = static_cast<PlasmaFullScreenWatch*>(data);
    auto it = std::find_if(self->m_windows.begin(), self->m_windows.end(),
                           [handle](const Window& w) { return w.handle == handle; });
    if (it == self->m_windows.end())
        return;
    // The flags are the complete state, not a difference, so they replace the old value.
    it->state = flags;
    self->update();
}

void PlasmaFullScreenWatch::unmapped(void* data, org_kde_plasma_window* handle) {
    auto* self = static_cast<PlasmaFullScreenWatch*>(data);
    // The entry goes before the proxy is destroyed, so the list holds no dead handle that the
    // destructor would destroy again.
    std::erase_if(self->m_windows, [handle](const Window& w) { return w.handle == handle; });
    org_kde_plasma_window_destroy(handle);
    self->update();
}

void PlasmaFullScreenWatch::update() {
    // With one window full screen but inactive and another active but not full screen, neither
    // matches the whole mask and the result is false. An empty list also gives false.
    const bool now = std::any_of(m_windows.begin(), m_windows.end(), [](const Window& w) {
        return (w.state & activeFullScreen) == activeFullScreen;
    });
    setFullScreen(now);
}

void PlasmaFullScreenWatch::lose() {
    // A second call finds nothing left to drop and emits nothing.
    if (!m_management)
        return;
    for (const Window& w : m_windows)
        org_kde_plasma_window_destroy(w.handle);
    m_windows.clear();
    org_kde_plasma_window_management_destroy(m_management);
    m_management = nullptr;
    // With the list now empty this reports false, so a full screen seen earlier does not outlive
    // the connection. Listeners hear of the lost availability last, when available() already
    // answers false.
    update();
    emit availableChanged(false);
}
