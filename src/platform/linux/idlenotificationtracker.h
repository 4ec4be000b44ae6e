#pragma once

#include <optional>

// Idle time from notifications of the kind "no input for `threshold` seconds" and "input
// again", as compositors and GNOME's idle monitor send them. While the user is active the idle
// time is taken as 0 (it is below the threshold); once idle, it counts from the last input.
class IdleNotificationTracker {
public:
    explicit IdleNotificationTracker(double threshold)
        : m_threshold(threshold) {}

    double threshold() const { return m_threshold; }
    bool isKnown() const { return m_known; }

    // The notification "idle" came at `at`.
    void idled(double at) { idleSince(at - m_threshold); }
    // The last input was at `lastInput` and none came since.
    void idleSince(double lastInput) {
        m_known = true;
        m_lastInput = lastInput;
    }
    // Input at `at` (or the user is active now).
    void resumed(double) {
        m_known = true;
        m_lastInput.reset();
    }
    // Nothing is known any more (the source went away).
    void forget() {
        m_known = false;
        m_lastInput.reset();
    }

    // None until the first notification or baseline.
    std::optional<double> secondsAt(double now) const {
        if (!m_known)
            return std::nullopt;
        return m_lastInput && now > *m_lastInput ? now - *m_lastInput : 0.0;
    }

private:
    double m_threshold;
    bool m_known = false;
    std::optional<double> m_lastInput;
};
