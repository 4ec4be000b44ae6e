#include "trackedidlealarm.h"

#include <algorithm>
#include <cmath>

TrackedIdleAlarm::TrackedIdleAlarm(const IdleNotificationTracker& tracker, const Clock& clock,
                                   QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_clock(clock) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TrackedIdleAlarm::update);
}

bool TrackedIdleAlarm::set(std::optional<double> threshold, std::function<void()> changed) {
    if (threshold && !m_tracker.isKnown())
        return false;
    m_changed = threshold ? std::move(changed) : nullptr;
    if (threshold == m_threshold)
        return true;
    m_threshold = threshold;
    m_timer.stop();
    const auto idle = m_tracker.secondsAt(m_clock.now());
    // Already beyond it: no crossing to tell of, but the next input is one.
    m_reached = m_threshold && idle && *idle >= *m_threshold;
    update();
    return true;
}

std::optional<double> TrackedIdleAlarm::dueAt() const {
    if (!m_threshold || m_reached)
        return std::nullopt;
    const double now = m_clock.now();
    const auto idle = m_tracker.secondsAt(now);
    if (!idle || *idle <= 0)
        return std::nullopt;
    return now + std::max(*m_threshold - *idle, 0.0);
}

void TrackedIdleAlarm::update() {
    if (!m_threshold)
        return;
    const double now = m_clock.now();
    const auto idle = m_tracker.secondsAt(now);
    if (idle && *idle > 0) {
        if (m_reached)
            return;
        if (*idle >= *m_threshold) {
            m_timer.stop();
            m_reached = true;
            fire();
        } else {
            const auto due = dueAt();
            m_timer.start(int(std::ceil((*due - now) * 1000.0)));
        }
        return;
    }
    // Input again, or the source is gone and nothing is known: either ends the idle spell.
    m_timer.stop();
    if (std::exchange(m_reached, false))
        fire();
}

void TrackedIdleAlarm::fire() {
    // A copy: the receiver may set the alarm again from inside.
    if (auto changed = m_changed)
        changed();
}
