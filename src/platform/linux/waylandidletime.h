#pragma once

#include "clock.h"
#include "idlenotificationtracker.h"
#include "idletimesource.h"
#include "trackedidlealarm.h"

#include <QObject>

class WaylandConnection;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle_timeout;

// Idle time from the compositor's idle protocol: a notification after one second without
// input and another at the next input, so the answer is known to within a second and always at
// hand. ext-idle-notify-v1 where offered, else KDE's org_kde_kwin_idle (wlroots 0.15). The
// latter also declares activity: KWin counts it as input on the seat; wlroots only re-arms the
// declaring client's own timer, which is why pointer nudges there go through the virtual
// pointer, never through a declaration. The same notifications raise the idle alarm at any
// threshold.
class WaylandIdleTime final : public QObject, public IdleTimeSource {
    Q_OBJECT

public:
    static constexpr uint32_t thresholdMs = 1000;

    WaylandIdleTime(WaylandConnection& connection, const Clock& monotonic,
                    QObject* parent = nullptr);
    ~WaylandIdleTime() override;

    // None without an idle protocol, or once the compositor is gone.
    std::optional<double> secondsSinceLastInput() override;
    // False without an idle protocol, or once the compositor is gone.
    bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) override;
    TrackedIdleAlarm& alarm() { return m_alarm; }
    // Counts as user activity on the seat; false where the compositor offers no way.
    bool simulateUserActivity();
    // Input of our own that holds the display was just sent: the compositor's "input again"
    // that follows it, and its "idle" a threshold later, are not the user's, so an idle user
    // stays idle (smart mode would otherwise let go of its hold at each of them).
    void ownInputSent();

    bool canTell() const { return m_extNotification || m_kdeTimeout; }
    bool canSimulateActivity() const { return m_kdeTimeout != nullptr; }

signals:
    // Idle or input again, as the compositor said.
    void updated();

private:
    void idled();
    void resumed();
    void trackerChanged();
    bool isOwnInput() const;

    WaylandConnection& m_connection;
    const Clock& m_clock;
    IdleNotificationTracker m_tracker{double(thresholdMs) / 1000.0};
    TrackedIdleAlarm m_alarm{m_tracker, m_clock};
    ext_idle_notification_v1* m_extNotification = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    bool m_trackWithKde = false;
    std::optional<double> m_ownInputAt;
    bool m_inOwnInput = false; // "input again" came for our own input, "idle" not yet
};
