#pragma once

#include <QGuiApplication>
#include <xcb/xcb.h>

// Qt's own connection to the X server; null without one (offscreen, Wayland).
inline xcb_connection_t* qtX11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
