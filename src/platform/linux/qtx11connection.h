#pragma once

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

// Qt's own connection to the X server; null without one (offscreen, Wayland).
inline xcb_connection_t* qtX11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom named `name`, interned on `c`; XCB_ATOM_NONE when the server gave no answer.
inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, false, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}
