#include "x11connection.h"

#include "clock.h"

#include <X11/Xlib.h>

namespace {
bool allowed = false;
Display* shared = nullptr;
// Opening can fail for a moment (the server busy, a signal arriving during connect); it is
// tried again, at most this often, rather than given up for the life of the program.
constexpr double retryAfterSeconds = 5.0;
double lastAttempt = -retryAfterSeconds;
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
    if (!shared) {
        const double now = MonotonicClock::instance().now();
        if (now - lastAttempt >= retryAfterSeconds) {
            lastAttempt = now;
            shared = XOpenDisplay(nullptr);
        }
    }
    return shared;
}
