#pragma once

#include "fullscreenwatch.h"

#include <vector>

class WaylandConnection;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

// The active window's full screen on wlroots compositors (sway, Hyprland, river), from the
// toplevel list a taskbar gets (zwlr_foreign_toplevel_manager_v1, version 2 or later, the first
// to tell full screen): full screen while some toplevel is both activated and full screen. The
// connection outlives the watch.
class WlrFullScreenWatch final : public FullScreenWatch {
    Q_OBJECT

public:
    explicit WlrFullScreenWatch(WaylandConnection& connection, QObject* parent = nullptr);
    ~WlrFullScreenWatch() override;

    bool available() const override { return m_manager != nullptr; }

private:
    struct Toplevel {
        zwlr_foreign_toplevel_handle_v1* handle;
        // As last applied at `done`, and as sent since.
        bool activated = false;
        bool fullScreen = false;
        bool pendingActivated = false;
        bool pendingFullScreen = false;
    };

    static void toplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                         zwlr_foreign_toplevel_handle_v1* handle);
    static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
    static void state(void* data, zwlr_foreign_toplevel_handle_v1* handle, struct wl_array* state);
    static void done(void* data, zwlr_foreign_toplevel_handle_v1* handle);
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1* handle);

    Toplevel* find(zwlr_foreign_toplevel_handle_v1* handle);
    void update();
    // The compositor stopped telling: everything known is dropped.
    void lose();

    WaylandConnection& m_connection;
    zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
    std::vector<Toplevel> m_toplevels;
};
