#include "x11connection.h"

#include <X11/Xlib.h>

namespace {
bool allowed = false;
Display* shared = nullptr;
bool triedOpening = false;
} // namespace

void X11Connection::setAllowed(bool value) {
    allowed = value;
}
bool X11Connection::isAllowed() {
    return allowed;
}

Display* X11Connection::display() {
    if (!allowed)
        return nullptr;
    if (!triedOpening) {
        triedOpening = true;
        shared = XOpenDisplay(nullptr);
    }
    return shared;
}
