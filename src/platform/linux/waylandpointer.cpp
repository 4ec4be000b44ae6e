/*
 * Moves the pointer through the first route available: virtual pointer, portal, then uinput.
 * Callers give absolute points, which become steps from m_position, the last point sent.
 */
#include "waylandpointer.h"

#include "remotedesktopportal.h"
#include "uinputpointer.h"
#include "wlrvirtualpointer.h"

#include <cmath>

WaylandPointer::WaylandPointer(WlrVirtualPointer* virtualPointer, RemoteDesktopPortal& portal,
                               UInputPointer& uinput)
    : m_virtualPointer(virtualPointer)
    , m_portal(portal)
    , m_uinput(uinput) {}

bool WaylandPointer::openEventSource() {
    return (m_virtualPointer && m_virtualPointer->isAvailable()) || m_portal.isActive() ||
           UInputPointer::isWritable();
}

bool WaylandPointer::postMouseMoved(QPointF point) {
    const QPointF step = point - m_position;
    bool sent = false;
    if (m_virtualPointer && m_virtualPointer->isAvailable())
        sent = m_virtualPointer->moveBy(step.x(), step.y());
    else if (m_portal.isActive())
        sent = m_portal.notifyPointerMotion(step.x(), step.y());
    else
        sent = m_uinput.moveBy(int(std::lround(step.x())), int(std::lround(step.y())));
    // A failed step leaves m_position alone, so the next one makes up for it: at x 2, a failed
    // move to 5 and then one to 8 sends 6.
    if (sent)
        m_position = point;
    return sent;
}
