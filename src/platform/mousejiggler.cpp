#include "mousejiggler.h"

#include "diagnostics.h"

#include <algorithm>
#include <cmath>

MouseJiggler::MouseJiggler(PointerPlatform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform) {
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setTimerType(Qt::PreciseTimer);
    m_restoreTimer.setInterval(std::chrono::milliseconds(std::lround(restoreDelay * 1000)));
    connect(&m_restoreTimer, &QTimer::timeout, this,
            [this] { restore(m_restoreTarget, m_restoreOrigin); });
}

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
    // The restore step runs on the nudger's own timer, so it dies with the nudger.
    m_restoreTarget = target;
    m_restoreOrigin = *origin;
    m_restoreTimer.start();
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
