/*
 * Mirrors the compositor's list of toplevel windows and reduces it to one full-screen flag. The
 * manager announces a window through toplevel(), which stores its handle; state() events then fill
 * only the pending flags, and done() copies them over the applied ones and recomputes the result.
 * closed() drops one window, while lose() drops them all together with the manager. The callbacks
 * get the watch as user data, and null there means that nobody is watching. m_manager is non-null
 * only while the watch works, which is what available() reports.
 */
#include "wlrfullscreenwatch.h"

#include "waylandconnection.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <algorithm>
#include <wayland-client.h>

namespace {
void ignoreString(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void ignoreOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void ignoreParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}
} // namespace

WlrFullScreenWatch::WlrFullScreenWatch(WaylandConnection& connection, QObject* parent)
    : FullScreenWatch(parent)
    , m_connection(connection) {
    zwlr_foreign_toplevel_manager_v1* manager = m_connection.bindToplevelManager();
    if (!manager)
        return;
    static const zwlr_foreign_toplevel_manager_v1_listener listener{&WlrFullScreenWatch::toplevel,
                                                                    &WlrFullScreenWatch::finished};
    // Version 1 never tells full screen.
    if (zwlr_foreign_toplevel_manager_v1_get_version(manager) <
        ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN_SINCE_VERSION) {
        // Attached even though nothing will be watched: a handle announced before the manager is
        // gone reaches toplevel() with null data and is destroyed there rather than leaked.
        zwlr_foreign_toplevel_manager_v1_add_listener(manager, &listener, nullptr);
        m_connection.releaseToplevelManager(manager);
        return;
    }
    zwlr_foreign_toplevel_manager_v1_add_listener(manager, &listener, this);
    m_manager = manager;
    m_connection.flush();
    connect(&m_connection, &WaylandConnection::disconnected, this, &WlrFullScreenWatch::lose);
}

WlrFullScreenWatch::~WlrFullScreenWatch() {
    // Also after the compositor went away: the client library then frees the proxies unsent.
    for (const Toplevel& t : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(t.handle);
    // Null after lose(), which also emptied the list, so nothing is destroyed twice.
    if (m_manager) {
        // The connection takes the manager back and may outlive this object, so events that still
        // come must find null and not a dangling watch.
        zwlr_foreign_toplevel_manager_v1_set_user_data(m_manager, nullptr);
        m_connection.releaseToplevelManager(m_manager);
    }
    m_connection.flush();
}

void WlrFullScreenWatch::toplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                  zwlr_foreign_toplevel_handle_v1* handle) {
    // No watch: the manager was given back to the connection.
    if (!data) {
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        return;
    }
    static const zwlr_foreign_toplevel_handle_v1_listener listener{
        &ignoreString,
        &ignoreString,
        &ignoreOutput,
        &ignoreOutput,
        &WlrFullScreenWatch::state,
        &WlrFullScreenWatch::done,
        &WlrFullScreenWatch::closed,
        &ignoreParent,
    };
    auto* self = static_cast<WlrFullScreenWatch*>(data);
    // All flags start false, so a new window counts for nothing until its first done().
    self->m_toplevels.push_back(Toplevel{handle});
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, self);
}

void WlrFullScreenWatch::finished(void* data, zwlr_foreign_toplevel_manager_v1*) {
    if (data)
        static_cast<WlrFullScreenWatch*>(data)->lose();
}

void WlrFullScreenWatch::state(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                               wl_array* state) {
    Toplevel* t = static_cast<WlrFullScreenWatch*>(data)->find(handle);
    if (!t)
        return;
    // Each state event carries the whole set, so a state that is missing has ended: "activated"
    // alone after "activated, full screen" clears full screen.
    t->pendingActivated = t->pendingFullScreen = false;
    const auto* values = static_cast<const uint32_t*>(state->data);
    for (size_t i = 0; i < state->size / sizeof(uint32_t); ++i) {
        if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
            t->pendingActivated = true;
        else if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN)
            t->pendingFullScreen = true;
    }
}

void WlrFullScreenWatch::done(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<WlrFullScreenWatch*>(data);
    Toplevel* t = self->find(handle);
    if (!t)
        return;
    // The pending flags are kept, so a done() that follows only a title change applies the same
    // values again.
    t->activated = t->pendingActivated;
    t->fullScreen = t->pendingFullScreen;
    self->update();
}

void WlrFullScreenWatch::closed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<WlrFullScreenWatch*>(data);
    // Removed before the handle is destroyed, so the list never holds a dead proxy. The update
    // then ends full screen if this was the window that caused it.
    std::erase_if(self->m_toplevels, [handle](const Toplevel& t) { return t.handle == handle; });
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
    self->update();
}

// The pointer leads into the vector and holds only until the next window is added or erased.
WlrFullScreenWatch::Toplevel* WlrFullScreenWatch::find(zwlr_foreign_toplevel_handle_v1* handle) {
    auto it = std::find_if(m_toplevels.begin(), m_toplevels.end(),
                           [handle](const Toplevel& t) { return t.handle == handle; });
    return it == m_toplevels.end() ? nullptr : &*it;
}

void WlrFullScreenWatch::update() {
    // Both flags must be on the same window: a full-screen window in the background beside an
    // active normal one gives false.
    const bool now = std::any_of(m_toplevels.begin(), m_toplevels.end(),
                                 [](const Toplevel& t) { return t.activated && t.fullScreen; });
    setFullScreen(now);
}

void WlrFullScreenWatch::lose() {
    // Makes a second call harmless, for instance a disconnection after `finished`.
    if (!m_manager)
        return;
    for (const Toplevel& t : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(t.handle);
    m_toplevels.clear();
    // After `finished` the compositor has destroyed it; after a disconnection nothing is sent.
    zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
    m_manager = nullptr;
    // The list is empty now, so this reports false before listeners hear that the watch is
    // unavailable.
    update();
    emit availableChanged(false);
}
