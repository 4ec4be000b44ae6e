#pragma once

#include "mousejiggler.h"

#include <QList>
#include <QRect>

typedef struct _XDisplay Display;

// The pointer through the X server: its location from XQueryPointer, the displays from the
// RandR monitors (or the whole screen), moves as XTest motion events. The monitors are read
// once and again only after the server said they changed: a nudge asks no more of the server
// than it needs.
class X11Pointer final : public PointerPlatform {
public:
    // Reads the monitors if they changed; without the shared X connection or XTEST there is no
    // source.
    bool openEventSource() override;
    std::optional<QPointF> pointerLocation() override;
    bool liesOnDisplay(QPointF point) override;
    bool postMouseMoved(QPointF point) override;

    // The monitor rectangles in root-window pixels, as last read.
    QList<QRect> monitors() const { return m_monitors; }

private:
    // True when the server told of a change since the last look (or nothing was read yet).
    bool monitorsChanged(Display* display);

    QList<QRect> m_monitors;
    Display* m_monitorsOf = nullptr;
    int m_randrEventBase = -1;
};
