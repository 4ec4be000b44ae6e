#include "sessioncontroller.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "systemstatemonitor.h"
#include "timeformat.h"

#include <QPointer>

namespace {
constexpr int tickIntervalMs = 1000;
const QString sleepNormally = QStringLiteral("Your computer can sleep normally again.");
} // namespace

SessionController::SessionController(const SessionDependencies& deps, QObject* parent)
    : QObject(parent)
    , m_settings(deps.settings)
    , m_battery(deps.battery)
    , m_system(deps.system)
    , m_permissions(deps.permissions)
    , m_notifications(deps.notifications)
    , m_idle(deps.idle)
    , m_clock(deps.clock)
    , m_power(deps.power)
    , m_jiggler(deps.pointer)
    , m_now(deps.clock.now()) {
    m_timer.setInterval(tickIntervalMs);
    // Coarse: the system may group the wake-up with others.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SessionController::tick);
    bind();
}

SessionController::~SessionController() = default;

// Observable fields: every write is announced, also of an equal value.
void SessionController::setState(State state) {
    m_state = state;
    emit stateChanged();
}
void SessionController::setNextActionDate(std::optional<double> date) {
    m_nextActionDate = date;
    emit nextActionDateChanged();
}
void SessionController::setActiveElapsed(double value) {
    m_activeElapsed = value;
    emit activeElapsedChanged();
}
void SessionController::setSessionLimit(std::optional<double> value) {
    m_sessionLimit = value;
    emit sessionLimitChanged();
}
void SessionController::setSmartEngaged(bool value) {
    m_smartEngaged = value;
    emit smartEngagedChanged();
}
void SessionController::setNow(double value) {
    m_now = value;
    emit nowChanged();
}

void SessionController::start(StartTrigger trigger) {
    if (!m_state.isInactive() || m_pendingStart)
        return;
    setPendingStart(trigger);
    const bool userAsked = trigger == StartTrigger::manual || trigger == StartTrigger::hotKey;
    if (userAsked && m_settings.mode() == OperatingMode::jiggler &&
        !m_permissions.canPostEvents()) {
        m_awaitingConfirmation = true;
        QPointer<SessionController> self(this);
        m_permissions.confirmJigglerWithoutAccess([self](bool goOn) {
            if (self)
                self->confirmationAnswered(goOn);
        });
        return;
    }
    continuePendingStart();
}

void SessionController::confirmationAnswered(bool goOn) {
    if (!m_awaitingConfirmation)
        return;
    m_awaitingConfirmation = false;
    if (!goOn) {
        setPendingStart(std::nullopt);
        return;
    }
    continuePendingStart();
}

// The battery rules need a first reading; a start made before it waits (bounded by the
// monitor), so that a refused or paused start never takes a lock first.
void SessionController::continuePendingStart() {
    if (!m_pendingStart || m_awaitingConfirmation || m_battery.isAwaitingFirstReading())
        return;
    if (m_state.isInactive())
        begin(*m_pendingStart);
    setPendingStart(std::nullopt);
}

void SessionController::setPendingStart(std::optional<StartTrigger> trigger) {
    if (m_pendingStart == trigger)
        return;
    m_pendingStart = trigger;
    emit isStartingChanged();
}

void SessionController::begin(StartTrigger trigger) {
    if (const auto level = lowBatteryLevel()) {
        post(QStringLiteral("Tovani didn't start"),
             QStringLiteral("Battery is at %1%, below your %2% limit.")
                 .arg(*level)
                 .arg(m_settings.lowBatteryThreshold()));
        return;
    }

    setActiveElapsed(0);
    setSessionLimit(
        SessionPreset::duration(m_settings.sessionPreset(), m_settings.customDurationMinutes()));
    m_startedBySchedule = trigger == StartTrigger::schedule;
    m_lastTick = m_clock.now();
    setNow(m_clock.now());

    if (m_settings.pauseOnBattery() && m_battery.isOnBattery()) {
        setState(State::paused(PauseReason::battery));
    } else if (m_system.isScreenLocked()) {
        setState(State::paused(PauseReason::screenLocked));
    } else {
        setState(State::active());
        engage();
    }
    if (!m_timer.isActive())
        startTimer();

    const QString span = m_sessionLimit
                             ? QStringLiteral("for ") + TimeFormat::duration(*m_sessionLimit)
                             : QStringLiteral("until you stop it");
    post(QStringLiteral("Tovani is on"),
         QStringLiteral("%1 %2.").arg(OperatingMode::title(m_settings.mode()), span));
}

void SessionController::stop(StopReason reason) {
    if (m_state.isInactive())
        return;
    disengage();
    stopTimer();
    setState(State::inactive());
    m_startedBySchedule = false;

    switch (reason) {
    case StopReason::manual:
        break;
    case StopReason::limitReached:
        post(QStringLiteral("Session complete"), sleepNormally);
        break;
    case StopReason::lowBattery: {
        const auto percent = m_battery.percentage();
        post(QStringLiteral("Tovani stopped"),
             QStringLiteral("Battery%1 is below your limit.")
                 .arg(percent ? QStringLiteral(" at %1%").arg(*percent) : QString()));
        break;
    }
    case StopReason::scheduleEnded:
        post(QStringLiteral("Scheduled session ended"), sleepNormally);
        break;
    }
}

void SessionController::toggle(StartTrigger trigger) {
    if (m_state.isInactive())
        start(trigger);
    else
        stop(StopReason::manual);
}

void SessionController::togglePause() {
    if (m_state.isActive()) {
        disengage();
        setState(State::paused(PauseReason::user));
    } else {
        resume();
    }
}

void SessionController::resume() {
    if (!m_state.isPaused())
        return;
    if (m_system.isScreenLocked()) {
        setState(State::paused(PauseReason::screenLocked));
        return;
    }
    setState(State::active());
    m_lastTick = m_clock.now();
    engage();
}

void SessionController::applySelectedDuration() {
    if (m_state.isInactive())
        return;
    const auto d =
        SessionPreset::duration(m_settings.sessionPreset(), m_settings.customDurationMinutes());
    setSessionLimit(d ? std::optional(*d + m_activeElapsed) : std::nullopt);
}

void SessionController::shutdown() {
    // A start still waiting for an answer never happens.
    m_awaitingConfirmation = false;
    setPendingStart(std::nullopt);
    stop(StopReason::manual);
    m_power.releaseAll();
}

void SessionController::engage() {
    switch (m_settings.mode()) {
    case OperatingMode::keepAwake:
        m_power.hold(PowerAssertionService::Kind::system, assertionReason);
        break;
    case OperatingMode::displayAwake:
        m_power.hold(PowerAssertionService::Kind::system, assertionReason);
        m_power.hold(PowerAssertionService::Kind::display, assertionReason);
        break;
    case OperatingMode::smart:
        setSmartEngaged(false);
        evaluateSmart();
        break;
    case OperatingMode::jiggler:
        setNextActionDate(m_clock.now() + static_cast<double>(m_settings.intervalSeconds()));
        break;
    }
}

void SessionController::disengage() {
    m_power.releaseAll();
    setNextActionDate(std::nullopt);
    setSmartEngaged(false);
}

void SessionController::startTimer() {
    m_timer.start();
}

void SessionController::stopTimer() {
    m_timer.stop();
    m_lastTick.reset();
}

std::optional<int> SessionController::lowBatteryLevel() const {
    const auto percent = m_battery.percentage();
    if (m_settings.stopOnLowBattery() && m_battery.isOnBattery() && percent &&
        *percent <= m_settings.lowBatteryThreshold())
        return percent;
    return std::nullopt;
}

void SessionController::post(const QString& title, const QString& body) {
    m_notifications.post(title, body);
}

QVariant SessionController::nextActionDateVariant() const {
    return m_nextActionDate ? QVariant(*m_nextActionDate) : QVariant();
}

QVariant SessionController::sessionLimitVariant() const {
    return m_sessionLimit ? QVariant(*m_sessionLimit) : QVariant();
}
