#pragma once

#include <QPointF>
#include <optional>

// Moving the pointer with synthetic input. Coordinates are global, in pixels, origin top-left.
class PointerPlatform {
public:
    virtual ~PointerPlatform() = default;
    // False when synthetic events cannot be made at all right now.
    virtual bool openEventSource() = 0;
    virtual std::optional<QPointF> pointerLocation() = 0;
    virtual bool liesOnDisplay(QPointF point) = 0;
    // False when no event could be made; true does not promise that the pointer moved.
    virtual bool postMouseMoved(QPointF point) = 0;
};
