#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_foreign_toplevel_manager_v1;
struct org_kde_plasma_window_management;

// Tovani's own connection to the Wayland compositor, for what only the compositor can tell or
// do, whatever Qt itself runs on: idle notifications (ext-idle-notify-v1, or KDE's older
// org_kde_kwin_idle, which also declares activity) and a virtual pointer
// (zwlr_virtual_pointer_v1 on wlroots compositors, which asks no consent), and the list of
// toplevel windows with their states (zwlr_foreign_toplevel_manager_v1 on wlroots compositors,
// org_kde_plasma_window_management on KWin).
// The compositor's events are read and dispatched on the main thread as they arrive.
class WaylandConnection : public QObject {
    Q_OBJECT

public:
    // None when no compositor answers at `socket` (a name in XDG_RUNTIME_DIR or an absolute
    // path; WAYLAND_DISPLAY when empty).
    static std::unique_ptr<WaylandConnection> open(const QString& socket = QString());
    ~WaylandConnection() override;

    wl_seat* seat() const { return m_seat; }
    ext_idle_notifier_v1* idleNotifier() const { return m_idleNotifier; }
    org_kde_kwin_idle* kdeIdle() const { return m_kdeIdle; }
    zwlr_virtual_pointer_manager_v1* virtualPointerManager() const { return m_virtualPointers; }
    // A binding of the toplevel manager of its own for the caller, who destroys it. The manager
    // lists every toplevel as soon as it is bound, so the caller sets its listener before
    // control returns to the event loop. Null when not offered or the compositor is gone.
    zwlr_foreign_toplevel_manager_v1* bindToplevelManager();
    // Gives such a binding back, its listener by then ignoring what comes: it is stopped, and
    // destroyed with the connection, since the compositor may send toplevels to it until it
    // says it has finished.
    void releaseToplevelManager(zwlr_foreign_toplevel_manager_v1* manager);
    // Likewise a binding of KWin's window management of its own, which announces every window as
    // soon as it is bound. The protocol has no request to stop it: the caller destroys it, and
    // what KWin still sends to it is dropped. KWin offers it only to programs it trusts with it.
    org_kde_plasma_window_management* bindPlasmaWindowManagement();
    bool isConnected() const { return m_display && !m_lost; }
    // Whether the connection ended because the compositor went away (rather than over an
    // error in what was said to it).
    bool compositorGone() const { return m_gone; }

    // Sends the requests made so far.
    void flush();
    // The protocols above that the compositor offers, for the diagnostics log.
    QStringList offered() const;

signals:
    // The compositor went away; nothing here works any more.
    void disconnected();

private:
    explicit WaylandConnection(wl_display* display);
    void dispatch();
    void lost();
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, uint32_t name);

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_idleNotifier = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    zwlr_virtual_pointer_manager_v1* m_virtualPointers = nullptr;
    uint32_t m_toplevelManagerName = 0;
    uint32_t m_toplevelManagerVersion = 0;
    std::vector<zwlr_foreign_toplevel_manager_v1*> m_releasedToplevelManagers;
    uint32_t m_plasmaWindowManagementName = 0;
    uint32_t m_plasmaWindowManagementVersion = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_lost = false;
    bool m_gone = false;
};
