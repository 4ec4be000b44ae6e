/*
 * Drives and reads the X server's screen saver over a display connection of its own, open for the
 * object's lifetime. The constructor saves the server's settings, activateAfter() replaces them,
 * and the destructor writes them back before it closes the connection.
 */
#include "xscreensaver.h"

#include <QTest>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <cstdlib>

XScreenSaver::XScreenSaver() {
    // Opening a display can fail for a moment while a child process of ours ends.
    const bool opened =
        QTest::qWaitFor([this] { return (m_display = XOpenDisplay(nullptr)) != nullptr; }, 5000);
    if (!opened)
        qFatal("no X display %s", std::getenv("DISPLAY"));
    XGetScreenSaver(m_display, &m_timeout, &m_interval, &m_blanking, &m_exposures);
}

XScreenSaver::~XScreenSaver() {
    XSetScreenSaver(m_display, m_timeout, m_interval, m_blanking, m_exposures);
    XForceScreenSaver(m_display, ScreenSaverReset);
    XCloseDisplay(m_display);
}

void XScreenSaver::activateAfter(int seconds) {
    // Only queued here; the XSync in reset() sends it, and the reset starts the count from now.
    XSetScreenSaver(m_display, seconds, 1, DontPreferBlanking, AllowExposures);
    reset();
}

void XScreenSaver::reset() {
    XForceScreenSaver(m_display, ScreenSaverReset);
    // Waits until the server has handled the requests, so other clients see their effect once this
    // returns.
    XSync(m_display, False);
}

namespace {
XScreenSaverInfo query(Display* display) {
    XScreenSaverInfo i{};
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), &i);
    return i;
}
} // namespace

XScreenSaver::State XScreenSaver::state() {
    switch (query(m_display).state) {
    case ScreenSaverOn:
        return State::on;
    case ScreenSaverOff:
        return State::off;
    default:
        return State::disabled;
    }
}

double XScreenSaver::idleSeconds() {
    // The server counts in milliseconds: 1500 becomes 1.5.
    return query(m_display).idle / 1000.0;
}
