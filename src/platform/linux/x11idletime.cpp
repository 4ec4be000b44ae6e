#include "x11idletime.h"

#include "x11connection.h"
#include "x11extensions.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

X11IdleTime::X11IdleTime() = default;
X11IdleTime::~X11IdleTime() = default;

bool X11IdleTime::setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) {
    // The alarm's connection is opened on first need: a session that never waits for the
    // user's idleness never makes it.
    if (!m_alarmTried && threshold) {
        m_alarmTried = true;
        m_alarm = X11IdleAlarm::open();
    }
    if (!m_alarm)
        return false;
    m_alarm->set(threshold, std::move(changed));
    return true;
}

std::optional<double> X11IdleTime::secondsSinceLastInput() {
    Display* display = X11Connection::display();
    if (!display || !X11Extensions::hasScreenSaver(display))
        return std::nullopt;
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info))
        return std::nullopt;
    return static_cast<double>(info.idle) / 1000.0;
}
