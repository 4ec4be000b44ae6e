#pragma once

#include "windowfactory.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>
#include <array>

class Clock;
class PopupSurfaces;
class TaskbarPresence;
class WindowManager;

// The tray icon's popups: the status window, opened and closed by clicks on the icon, and the
// context menu. Each is a frameless window of the window module, placed at the icon, given the
// keyboard focus, kept out of the task bar, and hidden when it loses the focus. While one is open
// it holds the pointer and the keyboard where the platform allows (X11), as menus do, so that a
// click elsewhere or Escape closes it even when the desktop never gave it the focus. Where a
// window cannot place itself (Wayland), `surfaces` puts it at a corner of the screen or keeps it
// of a fixed size; without, Qt places it.
class TrayPopups : public QObject {
    Q_OBJECT

public:
    // A click on the icon that comes this soon after its popup lost the focus is the click that
    // took the focus away: it leaves the popup closed.
    static constexpr double refocusSeconds = 0.3;
    // A popup that loses the focus closes when the focus has not come back this soon: a window
    // manager can take the focus away from a window it has just given it for a moment.
    static constexpr int focusSettleMs = 100;
    // How often, and how far apart, the popup tries to take the pointer and the keyboard.
    static constexpr int grabTries = 10;
    static constexpr int grabRetryMs = 50;

    TrayPopups(WindowManager& windows, TaskbarPresence& presence, const Clock& clock,
               PopupSurfaces* surfaces = nullptr, QObject* parent = nullptr);
    ~TrayPopups() override;

    // Opens the status window at the icon, or closes it when it is open.
    void toggleStatus(const QRect& anchor);
    void showMenu(const QRect& anchor);
    bool isOpen(WindowKind kind) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Popup {
        QRect anchor;
        double lostFocusAt = -1e9; // on the monotonic clock: setting the wall clock moves nothing
        // The window watched, and its timers, which go with it when the windows are released.
        QPointer<QWindow> watched;
        QPointer<QTimer> focusSettle;
        // Tries to take the pointer and keyboard, again while another client holds them (a
        // panel still handling the click that opened the popup).
        QPointer<QTimer> grab;
        int grabTries = 0;
        bool grabbing = false; // since it was last shown
    };

    void open(WindowKind kind, const QRect& anchor);
    void close(WindowKind kind);
    // It lost the keyboard to another window: closed, and a click on the icon that comes at
    // once leaves it so.
    void lostFocus(WindowKind kind, QWindow& window);
    void place(WindowKind kind, QWindow& window);
    // A shown popup's size changed.
    void follow(WindowKind kind, QWindow& window);
    void watch(WindowKind kind, QWindow& window);
    Popup& popup(WindowKind kind);
    // The status window, or else the menu.
    WindowKind kindOf(const QWindow& window) const;
    void tryGrab(WindowKind kind, QWindow& window);

    WindowManager& m_windows;
    TaskbarPresence& m_presence;
    const Clock& m_clock;
    PopupSurfaces* m_surfaces;
    // The status window and the menu.
    std::array<Popup, 2> m_popups;
};
