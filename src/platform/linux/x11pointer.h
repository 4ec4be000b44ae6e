#pragma once

#include "mousejiggler.h"

#include <QList>
#include <QRect>

// The pointer through the X server: its location from XQueryPointer, the displays from the
// RandR monitors (or the whole screen), moves as XTest motion events.
class X11Pointer final : public PointerPlatform {
public:
    // Reads the monitors again; without the shared X connection or XTEST there is no source.
    bool openEventSource() override;
    std::optional<QPointF> pointerLocation() override;
    bool liesOnDisplay(QPointF point) override;
    bool postMouseMoved(QPointF point) override;

    // The monitor rectangles in root-window pixels, as last read.
    QList<QRect> monitors() const { return m_monitors; }

private:
    QList<QRect> m_monitors;
};
