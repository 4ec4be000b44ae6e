#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "schedulerule.h"
#include "sessionholders.h"

class AppSettings;
class Clock;

// Holds a session while a weekly window is open: the window's opening starts one, and its
// closing ends it, but only a session the schedule started (see SessionHolders). The windows
// are read from the settings; the clock is read on the local wall clock at every evaluation, so
// time-zone and daylight-saving changes and a machine waking from sleep are handled by the next
// evaluation.
class ScheduleService : public QObject {
    Q_OBJECT

public:
    // The longest wait between two looks, so that a wall clock or time zone set meanwhile is
    // noticed within this time.
    static constexpr double maxWaitSeconds = 600.0;

    ScheduleService(AppSettings& settings, SessionHolders& holders, const Clock& clock,
                    QObject* parent = nullptr);
    ~ScheduleService() override;

    // Follows the two schedule settings from now on; the first look at the clock comes on a
    // later turn of the event loop. Further calls do nothing.
    void start();

    // Creates or drops the timer to match the settings and evaluates at once.
    void reconfigure();
    // One look at the clock: starts a session on entering a window, ends the schedule's own
    // session on leaving every window. Does nothing while the timer is absent, so it may also
    // be called on waking from sleep.
    void evaluate();

    // The timer exists exactly while the schedule is on and at least one rule is enabled. It
    // fires once, at the next minute where a window may open or close (or after
    // maxWaitSeconds), and is set again by each evaluation.
    bool hasTimer() const { return m_timer != nullptr; }
    const QTimer* timer() const { return m_timer.get(); }
    // When the timer looks next, on the wall clock; none while off.
    std::optional<double> nextLookAt() const { return m_nextLookAt; }
    // The first moment after `now` at which the enabled `rules` may change their verdict: a
    // start or end minute, or a midnight (the weekday changes), in local time.
    static std::optional<double> nextBoundary(const QList<ScheduleRule>& rules, double now);
    bool wasInWindow() const { return m_holder.has_value(); }

private:
    bool isWatching() const;
    bool nowInWindow() const;
    // The window that was open ends: so does the session it holds.
    void leaveWindow();
    void armTimer();

    AppSettings& m_settings;
    SessionHolders& m_holders;
    const Clock& m_clock;
    std::unique_ptr<QTimer> m_timer;
    std::optional<double> m_nextLookAt;
    // Held from the step into a window to the step out of every window.
    std::optional<SessionHolders::Id> m_holder;
    bool m_started = false;
};
