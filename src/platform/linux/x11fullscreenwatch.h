#pragma once

#include "fullscreenwatch.h"

#include <memory>
#include <xcb/xcb.h>

class QSocketNotifier;

// The active window's full screen on X11, from the window manager's own properties: the
// window it names in _NET_ACTIVE_WINDOW and that window's _NET_WM_STATE. Available while an
// EWMH window manager runs (its check window lives and names itself) and lists both in
// _NET_SUPPORTED. Over a connection of its own, so that its events never mix with the
// toolkit's; requests on windows that vanish meanwhile fail quietly.
class X11FullScreenWatch final : public FullScreenWatch {
    Q_OBJECT

public:
    // `display` as in DISPLAY, which is used when empty. Not available when no X server answers.
    explicit X11FullScreenWatch(const QString& display = QString(), QObject* parent = nullptr);
    ~X11FullScreenWatch() override;

    bool available() const override { return m_available; }

private:
    void drain();
    void handle(const xcb_generic_event_t* event);
    void readWindowManager();
    void readActiveWindow();
    void readState();
    // Selects on `window` the events that its present roles (check window, active window) need.
    void listen(xcb_window_t window);
    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t property);
    bool listsAtoms(xcb_window_t window, xcb_atom_t property, xcb_atom_t first, xcb_atom_t second);
    void setAvailable(bool available);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    xcb_atom_t m_supportedAtom = XCB_NONE;
    xcb_atom_t m_checkAtom = XCB_NONE;
    xcb_atom_t m_activeAtom = XCB_NONE;
    xcb_atom_t m_stateAtom = XCB_NONE;
    xcb_atom_t m_fullScreenAtom = XCB_NONE;
    xcb_window_t m_checkWindow = XCB_NONE;
    xcb_window_t m_active = XCB_NONE;
    bool m_available = false;
};
