/*
 * Turns the compositor's idle and resume events into a running idle time and an alarm at any
 * threshold. The constructor subscribes through the protocols offered, and one of them feeds
 * idled() and resumed(), which tell the tracker; the alarm reads that same tracker, so it is
 * updated after each change. Input the program sends itself is announced through ownInputSent(),
 * and the events it causes are kept from the tracker. The connection is used up to the destructor,
 * so it must outlive this object.
 */
#include "waylandidletime.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "waylandconnection.h"

#include <utility>
#include <wayland-client.h>

namespace {
// How long after our own input the compositor's answer to it may come.
constexpr double ownInputSlack = 0.5;
} // namespace

WaylandIdleTime::WaylandIdleTime(WaylandConnection& connection, const Clock& monotonic,
                                 QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_clock(monotonic) {
    if (!m_connection.seat())
        return;
    if (auto* notifier = m_connection.idleNotifier()) {
        // Static because libwayland keeps the pointer to the listener, not a copy, for as long as
        // the proxy lives.
        static const ext_idle_notification_v1_listener listener{
            [](void* data, ext_idle_notification_v1*) {
                static_cast<WaylandIdleTime*>(data)->idled();
            },
            [](void* data, ext_idle_notification_v1*) {
                static_cast<WaylandIdleTime*>(data)->resumed();
            },
        };
        m_extNotification =
            ext_idle_notifier_v1_get_idle_notification(notifier, thresholdMs, m_connection.seat());
        ext_idle_notification_v1_add_listener(m_extNotification, &listener, this);
    }
    if (auto* kde = m_connection.kdeIdle()) {
        static const org_kde_kwin_idle_timeout_listener listener{
            [](void* data, org_kde_kwin_idle_timeout*) {
                auto* self = static_cast<WaylandIdleTime*>(data);
                if (self->m_trackWithKde)
                    self->idled();
            },
            [](void* data, org_kde_kwin_idle_timeout*) {
                auto* self = static_cast<WaylandIdleTime*>(data);
                if (self->m_trackWithKde)
                    self->resumed();
            },
        };
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(kde, m_connection.seat(), thresholdMs);
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &listener, this);
        // With both protocols offered, the ext one alone drives the tracker and this timeout
        // serves simulateUserActivity(); otherwise each spell would be reported twice.
        m_trackWithKde = !m_extNotification;
    }
    // The timers start now: until the compositor says otherwise, the user counts as present.
    if (canTell())
        m_tracker.resumed(m_clock.now());
    m_connection.flush();
    connect(&m_connection, &WaylandConnection::disconnected, this, [this] {
        // Forgotten first, so that the alarm finds no idle time, stops its timer and fires once
        // more if its threshold had been reached.
        m_tracker.forget();
        m_alarm.update();
    });
}

WaylandIdleTime::~WaylandIdleTime() {
    // Also after the compositor went away: the client library then frees the proxies unsent.
    if (m_extNotification)
        ext_idle_notification_v1_destroy(m_extNotification);
    if (m_kdeTimeout)
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
    m_connection.flush();
}

std::optional<double> WaylandIdleTime::secondsSinceLastInput() {
    return m_tracker.secondsAt(m_clock.now());
}

bool WaylandIdleTime::simulateUserActivity() {
    if (!m_kdeTimeout || !m_connection.isConnected())
        return false;
    org_kde_kwin_idle_timeout_simulate_user_activity(m_kdeTimeout);
    m_connection.flush();
    return true;
}

void WaylandIdleTime::ownInputSent() {
    m_ownInputAt = m_clock.now();
}

bool WaylandIdleTime::isOwnInput() const {
    return m_ownInputAt && m_clock.now() - *m_ownInputAt <= ownInputSlack;
}

bool WaylandIdleTime::setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) {
    return m_alarm.set(threshold, std::move(changed));
}

// With own input at 100.0 s whose resumed() was withheld, an idled() at 101.1 lies within 1.0 +
// 0.5 s and is dropped, so the old spell runs on. One at 102.0 is too late for that and reaches
// the tracker. The flag is cleared either way.
void WaylandIdleTime::idled() {
    // Idle again a threshold after our own input: nobody touched anything meanwhile.
    if (std::exchange(m_inOwnInput, false) && m_ownInputAt &&
        m_clock.now() - *m_ownInputAt <= double(thresholdMs) / 1000.0 + ownInputSlack)
        return;
    m_tracker.idled(m_clock.now());
    trackerChanged();
}

void WaylandIdleTime::resumed() {
    const std::optional<double> idle = m_tracker.secondsAt(m_clock.now());
    // Withheld only while the tracker has the user idle; otherwise there is no spell to preserve.
    if (idle && *idle > 0 && isOwnInput()) {
        m_inOwnInput = true;
        return;
    }
    m_tracker.resumed(m_clock.now());
    trackerChanged();
}

void WaylandIdleTime::trackerChanged() {
    m_alarm.update();
    emit updated();
}
