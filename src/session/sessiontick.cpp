// The once-a-second tick, smart mode, the pointer-nudging cadence and the battery rules.
#include "sessioncontroller.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "diagnostics.h"
#include "idletimesource.h"
#include "permissionsservice.h"

#include <QPointer>
#include <algorithm>

namespace {
constexpr double limitSlack = 1e-6;
}

void SessionController::tick() {
    advance(true);
}

void SessionController::advance(bool capped) {
    // Capped on the ticking path, so that a stalled process adds at most a few seconds; the
    // monotonic clock never goes back and stands still in sleep, so neither setting the wall
    // clock nor sleeping counts as active time.
    const double step = takeStep(capped);
    const double t = publishNow();
    if (!m_state.isActive())
        return;

    setActiveElapsed(m_activeElapsed + step);
    // A wake-up at the limit may read a hair below it.
    if (m_sessionLimit && m_activeElapsed >= *m_sessionLimit - limitSlack) {
        stop(StopReason::limitReached);
        return;
    }
    switch (mode()) {
    case OperatingMode::smart:
        evaluateSmart();
        break;
    case OperatingMode::jiggler:
        tickJiggler(t);
        break;
    case OperatingMode::keepAwake:
    case OperatingMode::displayAwake:
        break;
    }
}

void SessionController::evaluateSmart() {
    const double threshold = static_cast<double>(m_settings.smartIdleThreshold());
    // Where nothing can tell the idle time, smart mode holds at once: a running session keeps
    // the computer awake rather than counting the user as present.
    const std::optional<double> idle = m_idle.secondsSinceLastInput();
    if (!idle || *idle >= threshold) {
        if (!m_smartEngaged) {
            m_power.hold(PowerAssertionService::Kind::system, assertionReason());
            m_power.hold(PowerAssertionService::Kind::display, assertionReason());
            setSmartEngaged(true);
        }
        setNextActionDate(std::nullopt);
    } else {
        if (m_smartEngaged) {
            m_power.releaseAll();
            setSmartEngaged(false);
        }
        setNextActionDate(m_now + (threshold - *idle));
    }
    // Told by the platform when the user goes idle or comes back, where it can; else polled.
    // Asked once per threshold, not at every look.
    if (m_idleAlarmThreshold != threshold) {
        m_idleAlarmThreshold = threshold;
        QPointer<SessionController> self(this);
        m_idleAlarmed = m_idle.setIdleAlarm(threshold, [self] {
            if (self && self->m_state.isActive() && self->mode() == OperatingMode::smart) {
                self->publishNow();
                self->evaluateSmart();
            }
        });
        rearm();
    }
}

bool SessionController::canMovePointer() const {
    return m_permissions.canPostEvents() || m_permissions.preflightPostEventAccess() ||
           m_permissions.isTrusted();
}

void SessionController::tickJiggler(double at) {
    const double interval = static_cast<double>(m_settings.intervalSeconds());
    if (!m_nextActionDate) {
        setNextActionDate(at + interval);
        return;
    }
    if (at < *m_nextActionDate)
        return;
    if (m_settings.onlyWhenIdle()) {
        // An unknown idle time never holds a nudge back: the nudger keeps its cadence.
        const std::optional<double> idle = m_idle.secondsSinceLastInput();
        if (idle && interval > *idle + 1.5) {
            setNextActionDate(at + (interval - *idle));
            return;
        }
    }
    if (canMovePointer()) {
        m_jiggler.nudge(m_settings.moveDistance());
    } else {
        Diagnostics::log(QStringLiteral("no access: postEvent=%1 ax=%2; using fallback")
                             .arg(Diagnostics::boolText(m_permissions.preflightPostEventAccess()),
                                  Diagnostics::boolText(m_permissions.isTrusted())));
        m_power.declareUserActivity(assertionReason());
    }
    setNextActionDate(at + interval);
}

void SessionController::evaluatePower() {
    if (m_state.isInactive())
        return;
    if (lowBatteryLevel()) {
        stop(StopReason::lowBattery);
        return;
    }
    const bool batteryPause = m_settings.pauseOnBattery() && m_battery.isOnBattery();
    if (batteryPause && m_state.isActive()) {
        pauseFor(PauseReason::battery);
        return;
    }
    if (m_state.isPausedFor(PauseReason::battery) && !batteryPause)
        resume();
}
