/*
 * Opens a Wayland connection of its own, binds the globals of interest and handles its events from
 * Qt's event loop. During the round trip in open(), global() binds the seat, idle and pointer
 * interfaces at once, but only notes name and version of the two window managers for binding on
 * request. Afterwards a socket notifier drives dispatch(), and an error there ends in lost(). From
 * then on isConnected() is false, the bind methods give null and flush() does nothing.
 */
#include "waylandconnection.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "plasma-window-management-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

namespace {

// Binding above the offered version is a protocol error, and binding above the wanted one could
// bring events the listener has no entry for. Offered 5 and wanted 3 binds 3; offered 2 and wanted
// 3 binds 2.
template <typename T>
T* bindGlobal(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
              uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}
} // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::open(const QString& socket) {
    const QByteArray name = socket.toLocal8Bit();
    wl_display* display = wl_display_connect(socket.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    // The object owns the display from here, so the null return after a failed round trip also
    // disconnects it.
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
    // The globals are announced in answer to the registry request; one round trip, once, at
    // start-up, to a compositor that is the display server itself.
    if (wl_display_roundtrip(display) < 0)
        return nullptr;
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display)
    : m_display(display) {
    // Static because libwayland keeps the pointer to the listener and does not copy it.
    static const wl_registry_listener listener{&WaylandConnection::global,
                                               &WaylandConnection::globalRemove};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
    m_notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::dispatch);
}

WaylandConnection::~WaylandConnection() {
    // The notifier goes first, since it watches the descriptor that wl_display_disconnect()
    // closes.
    m_notifier.reset();
    if (!m_display)
        return;
    // The proxies go before the display they belong to; disconnecting first would leave them
    // pointing at freed memory.
    for (zwlr_foreign_toplevel_manager_v1* manager : m_releasedToplevelManagers)
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
    if (m_virtualPointers)
        zwlr_virtual_pointer_manager_v1_destroy(m_virtualPointers);
    if (m_kdeIdle)
        org_kde_kwin_idle_destroy(m_kdeIdle);
    if (m_idleNotifier)
        ext_idle_notifier_v1_destroy(m_idleNotifier);
    if (m_seat)
        wl_seat_destroy(m_seat);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void WaylandConnection::global(void* data, wl_registry* registry, uint32_t name,
                               const char* interface, uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    // The first seat announced is kept and further ones are ignored, so idle time on a compositor
    // with several seats is that of the first.
    if (!self->m_seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        self->m_seat = bindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, 1);
    else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        self->m_idleNotifier = bindGlobal<ext_idle_notifier_v1>(
            registry, name, &ext_idle_notifier_v1_interface, version, 1);
    else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        self->m_kdeIdle =
            bindGlobal<org_kde_kwin_idle>(registry, name, &org_kde_kwin_idle_interface, version, 1);
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        self->m_virtualPointers = bindGlobal<zwlr_virtual_pointer_manager_v1>(
            registry, name, &zwlr_virtual_pointer_manager_v1_interface, version, 1);
    else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        // Bound on request only: a binding nobody listens to would still be sent every toplevel.
        self->m_toplevelManagerName = name;
        self->m_toplevelManagerVersion = version;
    } else if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0) {
        self->m_plasmaWindowManagementName = name;
        self->m_plasmaWindowManagementVersion = version;
    }
}

// The entry has to exist even though it does nothing: libwayland aborts when an event has no
// handler.
void WaylandConnection::globalRemove(void*, wl_registry*, uint32_t) {
    // Seats and these managers are not withdrawn while a compositor runs.
}

zwlr_foreign_toplevel_manager_v1* WaylandConnection::bindToplevelManager() {
    // A name of 0 means that the manager was not announced.
    if (!isConnected() || !m_toplevelManagerName)
        return nullptr;
    // Version 2 added full screen, 3 the parent event; no later one is known here.
    return bindGlobal<zwlr_foreign_toplevel_manager_v1>(m_registry, m_toplevelManagerName,
                                                        &zwlr_foreign_toplevel_manager_v1_interface,
                                                        m_toplevelManagerVersion, 3);
}

org_kde_plasma_window_management* WaylandConnection::bindPlasmaWindowManagement() {
    if (!isConnected() || !m_plasmaWindowManagementName)
        return nullptr;
    // Version 16 is the last the listeners here know.
    return bindGlobal<org_kde_plasma_window_management>(m_registry, m_plasmaWindowManagementName,
                                                        &org_kde_plasma_window_management_interface,
                                                        m_plasmaWindowManagementVersion, 16);
}

void WaylandConnection::releaseToplevelManager(zwlr_foreign_toplevel_manager_v1* manager) {
    // After a loss no more events are dispatched to the manager, so it need not wait for the
    // destructor.
    if (!isConnected()) {
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        return;
    }
    zwlr_foreign_toplevel_manager_v1_stop(manager);
    wl_display_flush(m_display);
    m_releasedToplevelManagers.push_back(manager);
}

void WaylandConnection::flush() {
    if (isConnected())
        wl_display_flush(m_display);
}

void WaylandConnection::dispatch() {
    if (!isConnected())
        return;
    // Preparing to read fails while events are still queued, so those are dispatched until the
    // queue is empty. Once it succeeds, the read must be carried out or cancelled, which
    // wl_display_read_events() below does.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            lost();
            return;
        }
    }
    // Handlers run in the loop above may have made requests; they go out before the read.
    wl_display_flush(m_display);
    // The socket is readable, so this does not wait.
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0) {
        lost();
        return;
    }
    // The same for the handlers just run: unflushed, their requests would stay in the client's
    // buffer until the next flush or event.
    wl_display_flush(m_display);
}

void WaylandConnection::lost() {
    const int error = wl_display_get_error(m_display);
    // These two codes mean that the other end closed the socket. A protocol error shows as EPROTO
    // and leaves m_gone false.
    m_gone = error == EPIPE || error == ECONNRESET;
    m_lost = true;
    // A closed socket stays readable, so an enabled notifier would fire without end. Both flags
    // are set before the signal, so its receivers already find isConnected() false.
    m_notifier->setEnabled(false);
    emit disconnected();
}

QStringList WaylandConnection::offered() const {
    QStringList names;
    if (m_idleNotifier)
        names << QStringLiteral("ext-idle-notify-v1");
    if (m_kdeIdle)
        names << QStringLiteral("org_kde_kwin_idle");
    if (m_virtualPointers)
        names << QStringLiteral("zwlr_virtual_pointer_v1");
    // The window managers are not bound at this point, so their noted names tell whether they are
    // offered.
    if (m_toplevelManagerName)
        names << QStringLiteral("zwlr_foreign_toplevel_manager_v1");
    if (m_plasmaWindowManagementName)
        names << QStringLiteral("org_kde_plasma_window_management");
    return names;
}
