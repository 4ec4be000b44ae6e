#pragma once

#include "pointerplatform.h"

#include <QObject>
#include <QPointF>
#include <QTimer>

// One nudge: a few pixels away, and straight back 50 ms later unless the user moved meanwhile.
class MouseJiggler : public QObject {
    Q_OBJECT

public:
    static constexpr double restoreDelay = 0.05;

    explicit MouseJiggler(PointerPlatform& platform, QObject* parent = nullptr);

    void nudge(qint64 distance);

private:
    void restore(QPointF target, QPointF origin);

    PointerPlatform& m_platform;
    // One restore timer for the nudger's life: a nudge then allocates no timer object, and a
    // restore cannot outlive the nudger. Nudges are seconds apart, so one is never pending
    // when the next is made.
    QTimer m_restoreTimer;
    QPointF m_restoreTarget;
    QPointF m_restoreOrigin;
};
