#pragma once

#include "pointerplatform.h"

class RemoteDesktopPortal;
class UInputPointer;
class WlrVirtualPointer;

// Pointer moves on Wayland, through the first way that works: the compositor's virtual
// pointer (wlroots; may be null), the RemoteDesktop portal once the user consented, or
// /dev/uinput. Wayland tells no client where the pointer is, so the location is our own
// running sum of the moves made (starting at the origin), every point counts as on a display,
// and the compositor keeps the real pointer on its outputs. The nudge then goes d pixels and
// back by the same relative step.
class WaylandPointer final : public PointerPlatform {
public:
    WaylandPointer(WlrVirtualPointer* virtualPointer, RemoteDesktopPortal& portal,
                   UInputPointer& uinput);

    bool openEventSource() override;
    std::optional<QPointF> pointerLocation() override { return m_position; }
    bool liesOnDisplay(QPointF) override { return true; }
    bool postMouseMoved(QPointF point) override;

private:
    WlrVirtualPointer* m_virtualPointer;
    RemoteDesktopPortal& m_portal;
    UInputPointer& m_uinput;
    QPointF m_position;
};
