// The once-a-second tick, smart mode, the pointer-nudging cadence and the battery rules.
#include "sessioncontroller.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "diagnostics.h"
#include "idletimesource.h"
#include "permissionsservice.h"

#include <algorithm>

void SessionController::tick() {
    const double t = m_clock.now();
    // Capped so that a stalled process adds at most a few seconds; never negative, so that the
    // wall clock being set back does not take away active time.
    const double step = m_lastTick ? std::clamp(t - *m_lastTick, 0.0, maxTickStep) : 0.0;
    m_lastTick = t;
    setNow(t);
    if (!m_state.isActive())
        return;

    setActiveElapsed(m_activeElapsed + step);
    if (m_sessionLimit && m_activeElapsed >= *m_sessionLimit) {
        stop(StopReason::limitReached);
        return;
    }
    switch (m_settings.mode()) {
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
            m_power.hold(PowerAssertionService::Kind::system, assertionReason);
            m_power.hold(PowerAssertionService::Kind::display, assertionReason);
            setSmartEngaged(true);
        }
        setNextActionDate(std::nullopt);
    } else {
        if (m_smartEngaged) {
            m_power.releaseAll();
            setSmartEngaged(false);
        }
        setNextActionDate(m_clock.now() + (threshold - *idle));
    }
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
    if (m_permissions.canPostEvents() || m_permissions.preflightPostEventAccess() ||
        m_permissions.isTrusted()) {
        m_jiggler.nudge(m_settings.moveDistance());
    } else {
        Diagnostics::log(QStringLiteral("no access: postEvent=%1 ax=%2; using fallback")
                             .arg(Diagnostics::boolText(m_permissions.preflightPostEventAccess()),
                                  Diagnostics::boolText(m_permissions.isTrusted())));
        m_power.declareUserActivity(assertionReason);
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
        disengage();
        setState(State::paused(PauseReason::battery));
        return;
    }
    if (m_state.isPausedFor(PauseReason::battery) && !batteryPause)
        resume();
}
