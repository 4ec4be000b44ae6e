#include "x11pointer.h"

#include "x11connection.h"
#include "x11extensions.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <cmath>

namespace {
QList<QRect> readMonitors(Display* display) {
    QList<QRect> rects;
    const int screen = DefaultScreen(display);
    if (X11Extensions::hasRandrMonitors(display)) {
        int count = 0;
        XRRMonitorInfo* monitors =
            XRRGetMonitors(display, RootWindow(display, screen), True, &count);
        for (int i = 0; i < count; ++i)
            rects << QRect(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
        if (monitors)
            XRRFreeMonitors(monitors);
    }
    // No RandR, or no active monitor reported: the whole screen is one display.
    if (rects.isEmpty())
        rects << QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    return rects;
}
} // namespace

bool X11Pointer::openEventSource() {
    Display* display = X11Connection::display();
    if (!display || !X11Extensions::hasXTest(display))
        return false;
    if (monitorsChanged(display))
        m_monitors = readMonitors(display);
    return true;
}

bool X11Pointer::monitorsChanged(Display* display) {
    if (display != m_monitorsOf) {
        m_monitorsOf = display;
        m_randrEventBase = -1;
        int errorBase = 0;
        if (X11Extensions::hasRandrMonitors(display) &&
            XRRQueryExtension(display, &m_randrEventBase, &errorBase)) {
            XRRSelectInput(display, DefaultRootWindow(display),
                           RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask |
                               RROutputChangeNotifyMask);
            // Monitors set or deleted by a client are told only as the root window's
            // ConfigureNotify.
            XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
        }
        return true;
    }
    // Without RandR the whole screen is the one display, and its size is known without asking.
    if (m_randrEventBase < 0)
        return true;
    // What the server sent meanwhile, read without waiting. Nothing else reads events on this
    // connection, and only these are asked for.
    bool changed = false;
    XEvent event;
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XNextEvent(display, &event);
        XRRUpdateConfiguration(&event);
        changed = changed || event.type == ConfigureNotify ||
                  event.type == m_randrEventBase + RRScreenChangeNotify ||
                  event.type == m_randrEventBase + RRNotify;
    }
    return changed;
}

std::optional<QPointF> X11Pointer::pointerLocation() {
    Display* display = X11Connection::display();
    if (!display)
        return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another X screen: no location there in our coordinates.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX,
                       &winY, &mask))
        return std::nullopt;
    return QPointF(rootX, rootY);
}

bool X11Pointer::liesOnDisplay(QPointF point) {
    // Pixels are whole: a point lies on a monitor when its pixel does.
    const QPoint pixel(int(std::floor(point.x())), int(std::floor(point.y())));
    for (const QRect& monitor : std::as_const(m_monitors)) {
        if (monitor.contains(pixel))
            return true;
    }
    return false;
}

bool X11Pointer::postMouseMoved(QPointF point) {
    Display* display = X11Connection::display();
    if (!display || !X11Extensions::hasXTest(display))
        return false;
    const bool queued =
        XTestFakeMotionEvent(display, DefaultScreen(display), int(std::lround(point.x())),
                             int(std::lround(point.y())), CurrentTime) != 0;
    XFlush(display);
    return queued;
}
