#include "sessioncontroller.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "idletimesource.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "systemstatemonitor.h"
#include "timeformat.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int tickIntervalMs = 1000;
// A wait longer than this is cut short; the engine then looks again and sleeps on.
constexpr double maxWaitMs = 86'400'000.0;
QString sleepNormally() {
    return QCoreApplication::translate("SessionController",
                                       "Your computer can sleep normally again.");
}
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
    // Precise: it runs only while somebody shows the seconds, and a coarse timer drifts by up to
    // a quarter second towards whole seconds over its first ticks, so that a countdown read at
    // each tick would stand still for a second and then jump two.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SessionController::tick);
    // Exact: it is the session's limit or a nudge that is due, once.
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &SessionController::wakeUp);
    bind();
}

SessionController::~SessionController() = default;

// Observable fields: every write is announced, also of an equal value.
// Each of these may move what is due next, so the wake-up follows it.
void SessionController::setState(State state) {
    m_state = state;
    emit stateChanged();
    rearm();
}
void SessionController::setNextActionDate(std::optional<double> date) {
    m_nextActionDate = date;
    emit nextActionDateChanged();
    rearm();
}
void SessionController::setActiveElapsed(double value) {
    m_activeElapsed = value;
    emit activeElapsedChanged();
    rearm();
}
void SessionController::setSessionLimit(std::optional<double> value) {
    m_sessionLimit = value;
    emit sessionLimitChanged();
    rearm();
}
void SessionController::setSmartEngaged(bool value) {
    m_smartEngaged = value;
    emit smartEngagedChanged();
    rearm();
}
void SessionController::setNow(double value) {
    m_now = value;
    emit nowChanged();
}
double SessionController::publishNow() {
    setNow(m_clock.now());
    return m_now;
}

OperatingMode::Value SessionController::mode() const {
    return m_ownMode.value_or(m_settings.mode());
}

void SessionController::start(StartTrigger trigger) {
    start(trigger, StartOptions());
}

void SessionController::start(StartTrigger trigger, const StartOptions& options) {
    if (!m_state.isInactive() || m_pendingStart)
        return;
    setPendingStart(PendingStart{trigger, options});
    const bool userAsked = trigger == StartTrigger::manual || trigger == StartTrigger::hotKey;
    if (userAsked && options.mode.value_or(m_settings.mode()) == OperatingMode::jiggler &&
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
    const PendingStart start = *m_pendingStart;
    if (m_state.isInactive())
        begin(start);
    setPendingStart(std::nullopt);
}

void SessionController::setPendingStart(std::optional<PendingStart> start) {
    if (m_pendingStart.has_value() == start.has_value()) {
        m_pendingStart = std::move(start);
        return;
    }
    m_pendingStart = std::move(start);
    emit isStartingChanged();
}

namespace {
Session::Origin originOf(Session::StartTrigger trigger) {
    switch (trigger) {
    case Session::StartTrigger::manual:
    case Session::StartTrigger::hotKey:
        break;
    case Session::StartTrigger::launch:
        return Session::Origin::launch;
    case Session::StartTrigger::schedule:
    case Session::StartTrigger::automatic:
        return Session::Origin::automatic;
    }
    return Session::Origin::user;
}
} // namespace

void SessionController::begin(const PendingStart& start) {
    if (const auto level = lowBatteryLevel()) {
        post(tr("Tovani didn't start"),
             //: %1 is the battery's charge, %2 the lowest charge the user allows sessions at.
             tr("Battery is at %1%, below your %2% limit.")
                 .arg(*level)
                 .arg(m_settings.lowBatteryThreshold()));
        emit startRefused();
        return;
    }

    const StartOptions& options = start.options;
    setActiveElapsed(0);
    setSessionLimit(options.ownLength
                        ? options.length
                        : SessionPreset::duration(m_settings.sessionPreset(),
                                                  m_settings.customDurationMinutes()));
    m_origin = originOf(start.trigger);
    m_ownMode = options.mode;
    emit originChanged();
    emit modeChanged();
    m_lastTick = m_clock.monotonic();
    m_startedAt = publishNow();

    if (m_settings.pauseOnBattery() && m_battery.isOnBattery()) {
        setState(State::paused(PauseReason::battery));
    } else if (m_system.isScreenLocked()) {
        setState(State::paused(PauseReason::screenLocked));
    } else {
        setState(State::active());
        engage();
    }
    if (!m_timed)
        startTimer();

    const QString length = m_sessionLimit ? TimeFormat::duration(*m_sessionLimit) : QString();
    const QString title = OperatingMode::title(mode());
    QString body;
    if (!options.heldWhile.isEmpty())
        body = length.isEmpty()
                   //: %1 is the mode ("Keep Awake"), %2 what holds the session ("while Firefox
                   //: runs").
                   ? tr("%1 %2.").arg(title, options.heldWhile)
                   //: %1 is the mode ("Keep Awake"), %2 what holds the session ("while Firefox
                   //: runs"), %3 the session's length ("1 hr 30 min").
                   : tr("%1 %2, for %3 at most.").arg(title, options.heldWhile, length);
    else
        body = length.isEmpty()
                   //: %1 is the mode ("Keep Awake").
                   ? tr("%1 until you stop it.").arg(title)
                   //: %1 is the mode ("Keep Awake"), %2 the session's length ("1 hr 30 min").
                   : tr("%1 for %2.").arg(title, length);
    post(tr("Tovani is on"), body);
}

void SessionController::stop(StopReason reason) {
    if (m_state.isInactive())
        return;
    // The active time up to this moment stays on display after the stop.
    accrue(m_timer.isActive());
    disengage();
    stopTimer();
    setState(State::inactive());

    switch (reason) {
    case StopReason::manual:
        break;
    case StopReason::limitReached:
        post(tr("Session complete"), sleepNormally());
        break;
    case StopReason::lowBattery: {
        const auto percent = m_battery.percentage();
        post(tr("Tovani stopped"),
             //: %1 is the battery's charge.
             percent ? tr("Battery at %1% is below your limit.").arg(*percent)
                     : tr("Battery is below your limit."));
        break;
    }
    case StopReason::scheduleEnded:
        post(tr("Scheduled session ended"), sleepNormally());
        break;
    case StopReason::holdersEnded:
        post(tr("Session ended"), sleepNormally());
        break;
    }
    emit sessionEnded(reason);
}

void SessionController::toggle(StartTrigger trigger) {
    if (m_state.isInactive())
        start(trigger);
    else
        stop(StopReason::manual);
}

void SessionController::togglePause() {
    if (m_state.isActive()) {
        pauseFor(PauseReason::user);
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
    m_lastTick = m_clock.monotonic();
    engage();
}

void SessionController::applySelectedDuration() {
    if (m_state.isInactive())
        return;
    // The new length counts from now, on top of the active time up to now.
    accrue(m_timer.isActive());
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

void SessionController::followChosenMode() {
    if (!m_ownMode)
        return;
    m_ownMode.reset();
    emit modeChanged();
}

void SessionController::engage() {
    const double at = publishNow();
    switch (mode()) {
    case OperatingMode::keepAwake:
        m_power.hold(PowerAssertionService::Kind::system, assertionReason());
        break;
    case OperatingMode::displayAwake:
        m_power.hold(PowerAssertionService::Kind::system, assertionReason());
        m_power.hold(PowerAssertionService::Kind::display, assertionReason());
        break;
    case OperatingMode::smart:
        setSmartEngaged(false);
        evaluateSmart();
        break;
    case OperatingMode::jiggler:
        // Without pointer access the desktop hears of activity from the start: where nothing
        // hears it, the display is held awake for the session in its place.
        if (!canMovePointer())
            m_power.declareUserActivity(assertionReason());
        setNextActionDate(at + static_cast<double>(m_settings.intervalSeconds()));
        break;
    }
}

void SessionController::disengage() {
    if (m_idleAlarmed)
        m_idle.setIdleAlarm(std::nullopt, {});
    m_idleAlarmed = false;
    m_idleAlarmThreshold.reset();
    m_power.releaseAll();
    setNextActionDate(std::nullopt);
    setSmartEngaged(false);
}

void SessionController::pauseFor(PauseReason reason) {
    accrue(m_timer.isActive());
    disengage();
    setState(State::paused(reason));
}

void SessionController::startTimer() {
    m_timed = true;
    rearm();
}

void SessionController::stopTimer() {
    m_timed = false;
    m_lastTick.reset();
    rearm();
}

double SessionController::takeStep(bool capped) {
    const double t = m_clock.monotonic();
    double step = m_lastTick ? std::max(t - *m_lastTick, 0.0) : 0.0;
    if (capped)
        step = std::min(step, maxTickStep);
    m_lastTick = t;
    return step;
}

void SessionController::accrue(bool capped) {
    const double step = takeStep(capped);
    if (m_state.isActive() && step > 0)
        setActiveElapsed(m_activeElapsed + step);
}

SessionController::SecondsWatch SessionController::watchSeconds() {
    // The first watcher sees values of this moment, not of the last wake-up.
    if (m_watchers++ == 0 && m_timed)
        advance(false);
    rearm();
    return SecondsWatch(this);
}

void SessionController::unwatchSeconds() {
    if (m_watchers > 0 && --m_watchers == 0)
        rearm();
}

void SessionController::SecondsWatch::release() {
    const QPointer<SessionController> engine = std::exchange(m_engine, nullptr);
    if (engine)
        engine->unwatchSeconds();
}

void SessionController::wakeUp() {
    m_wakeAt.reset();
    if (m_timed)
        advance(false);
    rearm();
}

void SessionController::rearm() {
    const bool ticking = m_timed && m_watchers > 0;
    if (ticking && !m_timer.isActive())
        m_timer.start();
    else if (!ticking && m_timer.isActive())
        m_timer.stop();
    const auto due = m_timed && !ticking ? dueAt() : std::nullopt;
    if (!due) {
        m_wakeTimer.stop();
        m_wakeAt.reset();
        return;
    }
    if (m_wakeAt && m_wakeTimer.isActive() && std::abs(*m_wakeAt - *due) < 0.001)
        return;
    m_wakeAt = due;
    const double ms = std::ceil((*due - m_clock.monotonic()) * 1000.0);
    m_wakeTimer.start(static_cast<int>(std::clamp(ms, 0.0, maxWaitMs)));
}

std::optional<double> SessionController::dueAt() const {
    if (!m_state.isActive())
        return std::nullopt;
    const double mono = m_clock.monotonic();
    const double lastLook = m_lastTick.value_or(mono);
    std::optional<double> due;
    const auto consider = [&due](double at) { due = due ? std::min(*due, at) : at; };
    if (m_sessionLimit)
        consider(lastLook + std::max(*m_sessionLimit - m_activeElapsed, 0.0));
    // The next nudge, or the moment smart mode engages if the user stays idle: dates on the
    // wall clock, waited for on the monotonic one.
    // (With idle alarms the one at the threshold usually comes first; the look at the date
    // still engages if that alarm was set a moment after the idle time crossed it.)
    if (m_nextActionDate)
        consider(mono + std::max(*m_nextActionDate - m_clock.now(), 0.0));
    // Held for an idle user without an alarm: the first look after an input lets go.
    const bool smart = mode() == OperatingMode::smart;
    if (smart && m_smartEngaged && !m_idleAlarmed)
        consider(lastLook + smartPollSeconds);
    return due;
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
