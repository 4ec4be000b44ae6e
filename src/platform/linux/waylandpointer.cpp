#include "waylandpointer.h"

#include "remotedesktopportal.h"
#include "uinputpointer.h"

#include <cmath>

WaylandPointer::WaylandPointer(RemoteDesktopPortal& portal, UInputPointer& uinput)
    : m_portal(portal)
    , m_uinput(uinput) {}

bool WaylandPointer::openEventSource() {
    return m_portal.isActive() || UInputPointer::isWritable();
}

bool WaylandPointer::postMouseMoved(QPointF point) {
    const QPointF step = point - m_position;
    const bool sent = m_portal.isActive()
                          ? m_portal.notifyPointerMotion(step.x(), step.y())
                          : m_uinput.moveBy(int(std::lround(step.x())), int(std::lround(step.y())));
    if (sent)
        m_position = point;
    return sent;
}
