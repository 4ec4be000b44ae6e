#include "wlrvirtualpointer.h"

#include "waylandconnection.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <time.h>
#include <wayland-client.h>

namespace {
// Event time in milliseconds, on the clock compositors use for input.
uint32_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}
} // namespace

WlrVirtualPointer::WlrVirtualPointer(WaylandConnection& connection)
    : m_connection(connection) {
    // Made at once: the compositor sets a new device up before it follows its motion, and a
    // move sent together with the device's creation can be lost.
    if (isAvailable()) {
        m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
            m_connection.virtualPointerManager(), m_connection.seat());
        m_connection.flush();
    }
}

WlrVirtualPointer::~WlrVirtualPointer() {
    // Also after the compositor went away: the client library then frees the proxy unsent.
    if (m_pointer) {
        zwlr_virtual_pointer_v1_destroy(m_pointer);
        m_connection.flush();
    }
}

bool WlrVirtualPointer::isAvailable() const {
    return m_connection.isConnected() && m_connection.virtualPointerManager();
}

bool WlrVirtualPointer::moveBy(double dx, double dy) {
    if (!isAvailable() || !m_pointer)
        return false;
    zwlr_virtual_pointer_v1_motion(m_pointer, nowMs(), wl_fixed_from_double(dx),
                                   wl_fixed_from_double(dy));
    zwlr_virtual_pointer_v1_frame(m_pointer);
    m_connection.flush();
    return true;
}
