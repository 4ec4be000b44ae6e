/*
 * Picks the session kind from environment variables, first match wins, and keeps the deciding one
 * as evidence.
 */
#include "desktopsession.h"

DesktopSession DesktopSession::fromEnvironment(const QProcessEnvironment& env) {
    const QString type = env.value(QStringLiteral("XDG_SESSION_TYPE"));
    const QString wayland = env.value(QStringLiteral("WAYLAND_DISPLAY"));
    const QString display = env.value(QStringLiteral("DISPLAY"));
    if (type == QLatin1String("wayland"))
        return {Kind::wayland, QStringLiteral("XDG_SESSION_TYPE=wayland")};
    // Comes before the X11 tests: type "x11" with WAYLAND_DISPLAY=wayland-0 still gives Wayland.
    if (!wayland.isEmpty())
        return {Kind::wayland, QStringLiteral("WAYLAND_DISPLAY=") + wayland};
    if (type == QLatin1String("x11"))
        return {Kind::x11, QStringLiteral("XDG_SESSION_TYPE=x11")};
    // Tested last because XWayland sets DISPLAY in Wayland sessions too, so alone it proves
    // little.
    if (!display.isEmpty())
        return {Kind::x11, QStringLiteral("DISPLAY=") + display};
    return {Kind::none, QStringLiteral("no display in the environment")};
}

QString DesktopSession::name() const {
    switch (m_kind) {
    case Kind::x11:
        return QStringLiteral("x11");
    case Kind::wayland:
        return QStringLiteral("wayland");
    case Kind::none:
        break;
    }
    return QStringLiteral("none");
}
