#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

// The test's X server as a desktop: a real window manager (openbox) and the questions the user
// could answer by looking, asked through the X tools (xdotool, xprop, xwininfo, import).
class X11Desktop {
public:
    // Starts openbox and waits until it manages the screen. False without an X server.
    bool start();
    ~X11Desktop();

    // The visible top-level windows whose title is exactly `title`.
    static QList<quint64> visibleWindows(const QString& title);
    // Waits (processing events) for exactly one visible window with that title.
    static std::optional<quint64> waitForWindow(const QString& title, int timeoutMs = 10000);
    static bool isMapped(quint64 window);
    // Whether the window still exists on the server, mapped or not.
    static bool exists(quint64 window);
    // The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none.
    static quint64 activeWindow();
    // The client area in root coordinates.
    static QRect geometry(quint64 window);
    // The atoms of a property as xprop names them, e.g. "_NET_WM_STATE_SKIP_TASKBAR".
    static QStringList atoms(quint64 window, const QString& property);
    // A property's value as xprop writes it (a string in quotes, a number); empty when unset.
    static QString property(quint64 window, const QString& name);
    // What the window shows now.
    static QImage capture(quint64 window);
    // The whole screen.
    static QImage captureScreen();
    // Whether some client holds the pointer (a grab of ours fails), or the keyboard.
    static bool pointerIsGrabbed();
    static bool keyboardIsGrabbed();
    static bool xdotool(const QStringList& args);

private:
    // `window`: an id, or "root".
    static QImage captureWindow(const QString& window);

    std::unique_ptr<QProcess> m_windowManager;
};
