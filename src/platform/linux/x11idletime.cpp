/*
 * Asks the server afresh on every call, and gives none when the query fails too.
 */
#include "x11idletime.h"

#include "x11connection.h"
#include "x11extensions.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

std::optional<double> X11IdleTime::secondsSinceLastInput() {
    Display* display = X11Connection::display();
    if (!display || !X11Extensions::hasScreenSaver(display))
        return std::nullopt;
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info))
        return std::nullopt;
    // The server counts in milliseconds: 1500 becomes 1.5.
    return static_cast<double>(info.idle) / 1000.0;
}
