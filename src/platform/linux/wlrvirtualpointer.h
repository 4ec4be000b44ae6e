#pragma once

#include "compositorinput.h"

class WaylandConnection;
struct zwlr_virtual_pointer_v1;

// Relative pointer motion through the wlroots virtual-pointer protocol (sway and other
// wlroots compositors): input the compositor treats as the user's, without a consent dialog.
// The device exists from construction until destruction.
class WlrVirtualPointer final : public CompositorInput {
public:
    explicit WlrVirtualPointer(WaylandConnection& connection);
    ~WlrVirtualPointer() override;
    WlrVirtualPointer(const WlrVirtualPointer&) = delete;
    WlrVirtualPointer& operator=(const WlrVirtualPointer&) = delete;

    // The compositor offers the protocol and is still there.
    bool isAvailable() const;
    bool moveBy(double dx, double dy);
    // wlroots counts every relative motion as activity before it looks at its length.
    bool sendZeroMotion() override { return moveBy(0, 0); }

private:
    WaylandConnection& m_connection;
    zwlr_virtual_pointer_v1* m_pointer = nullptr;
};
