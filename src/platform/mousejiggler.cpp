#include "mousejiggler.h"

#include "diagnostics.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

MouseJiggler::MouseJiggler(PointerPlatform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform) {}

void MouseJiggler::nudge(qint64 distance) {
    if (!m_platform.openEventSource())
        return;
    const auto origin = m_platform.pointerLocation();
    if (!origin)
        return;

    const double d = static_cast<double>(std::clamp<qint64>(distance, 1, 10));
    const QPointF candidates[] = {
        *origin + QPointF(d, d),
        *origin + QPointF(-d, -d),
        *origin + QPointF(d, -d),
        *origin + QPointF(-d, d),
    };
    QPointF target = *origin;
    for (const QPointF& candidate : candidates) {
        if (m_platform.liesOnDisplay(candidate)) {
            target = candidate;
            break;
        }
    }

    // A move that could not be made still gets its restore step: it then finds the pointer away
    // from the target and leaves it alone.
    m_platform.postMouseMoved(target);
    // The restore step needs the platform, which the nudger does not own: a step whose nudger
    // is gone does nothing at all.
    QPointer<MouseJiggler> self(this);
    const auto delay = std::chrono::milliseconds(std::lround(restoreDelay * 1000));
    QTimer::singleShot(delay, Qt::PreciseTimer, this, [self, target, origin = *origin] {
        if (self)
            self->restore(target, origin);
    });
}

void MouseJiggler::restore(QPointF target, QPointF origin) {
    const auto current = m_platform.pointerLocation();
    if (!current)
        return;
    const bool moved = std::hypot(current->x() - target.x(), current->y() - target.y()) < 1.0;
    Diagnostics::log(QStringLiteral("nudge: pointer moved=%1").arg(Diagnostics::boolText(moved)));
    if (!moved)
        return;
    m_platform.postMouseMoved(origin);
}
