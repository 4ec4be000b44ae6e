#pragma once

#include <QProcessEnvironment>
#include <QString>

// The kind of desktop session the program runs in, read once from the environment. Every
// platform choice follows it, not Qt's platform: in a Wayland session Qt may well run on
// XWayland, but pointer moves, idle time and screen-saver calls made there never reach the
// compositor.
class DesktopSession {
public:
    enum class Kind { x11, wayland, none };

    // Wayland when XDG_SESSION_TYPE says so or WAYLAND_DISPLAY is set; else X11 when
    // XDG_SESSION_TYPE says so or DISPLAY is set; else none (a console or a headless run).
    static DesktopSession
    fromEnvironment(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    DesktopSession(Kind kind, QString evidence)
        : m_kind(kind)
        , m_evidence(std::move(evidence)) {}

    Kind kind() const { return m_kind; }
    bool isWayland() const { return m_kind == Kind::wayland; }
    bool isX11() const { return m_kind == Kind::x11; }
    // "wayland", "x11" or "none".
    QString name() const;
    // What the decision rests on, e.g. "XDG_SESSION_TYPE=wayland", for the diagnostics log.
    QString evidence() const { return m_evidence; }

private:
    Kind m_kind;
    QString m_evidence;
};
