#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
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
