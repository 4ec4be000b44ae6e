#pragma once

#include "clock.h"
#include "idlenotificationtracker.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// An idle alarm at any threshold, from a source that already tells when the user goes idle
// (after its own short threshold) and comes back: once the source says the user has been idle
// since a moment, a timer waits for that moment plus the threshold; the next input the source
// reports after that raises the alarm again. Between the two nothing wakes.
class TrackedIdleAlarm : public QObject {
    Q_OBJECT

public:
    TrackedIdleAlarm(const IdleNotificationTracker& tracker, const Clock& clock,
                     QObject* parent = nullptr);

    // As IdleTimeSource::setIdleAlarm; none clears it. False, and nothing set, while the source
    // has told nothing yet (absent, or not answered).
    bool set(std::optional<double> threshold, std::function<void()> changed);
    bool isSet() const { return m_threshold.has_value(); }
    // The source's tracker learnt something (idle, input again, or gone); also what the timer
    // does when it ends.
    void update();
    // When the idle time reaches the threshold, on the source's clock: none unless the user is
    // idle and the alarm waits for that moment.
    std::optional<double> dueAt() const;

private:
    void fire();

    const IdleNotificationTracker& m_tracker;
    const Clock& m_clock;
    QTimer m_timer;
    std::optional<double> m_threshold;
    std::function<void()> m_changed;
    // The idle time reached the threshold: the next input is a crossing to tell of.
    bool m_reached = false;
};
