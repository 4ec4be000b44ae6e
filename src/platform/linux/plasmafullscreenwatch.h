#pragma once

#include "fullscreenwatch.h"

#include <cstdint>
#include <vector>

class WaylandConnection;
struct org_kde_plasma_window_management;
struct org_kde_plasma_window;

// The active window's full screen on KDE Plasma, from the window list KWin gives its task
// manager (org_kde_plasma_window_management, version 4 or later, the first whose windows can be
// let go): full screen while some window's state is both active and full screen. KWin offers the
// list only to programs whose desktop entry asks for it. The connection outlives the watch.
class PlasmaFullScreenWatch final : public FullScreenWatch {
    Q_OBJECT

public:
    explicit PlasmaFullScreenWatch(WaylandConnection& connection, QObject* parent = nullptr);
    ~PlasmaFullScreenWatch() override;

    bool available() const override { return m_management != nullptr; }

private:
    struct Window {
        org_kde_plasma_window* handle;
        uint32_t state = 0;
    };

    static void window(void* data, org_kde_plasma_window_management* management, uint32_t id);
    static void windowWithUuid(void* data, org_kde_plasma_window_management* management,
                               uint32_t id, const char* uuid);
    static void stateChanged(void* data, org_kde_plasma_window* handle, uint32_t flags);
    static void unmapped(void* data, org_kde_plasma_window* handle);

    void follow(org_kde_plasma_window* handle);
    void update();
    // The compositor went away: everything known is dropped.
    void lose();

    WaylandConnection& m_connection;
    org_kde_plasma_window_management* m_management = nullptr;
    std::vector<Window> m_windows;
};
