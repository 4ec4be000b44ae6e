#pragma once

#include "mousejiggler.h"
#include "operatingmode.h"
#include "powerassertionservice.h"
#include "sessiontypes.h"
#include "systemstatemonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <utility>

class AppSettings;
class BatteryMonitor;
class Clock;
class IdleTimeSource;
class NotificationService;
class PermissionsService;

// Everything the engine talks to. The engine owns its power-assertion holder and its pointer
// nudger, built over the two platforms given here.
struct SessionDependencies {
    AppSettings& settings;
    BatteryMonitor& battery;
    SystemStateMonitor& system;
    PermissionsService& permissions;
    NotificationService& notifications;
    PowerAssertionPlatform& power;
    PointerPlatform& pointer;
    IdleTimeSource& idle;
    const Clock& clock;
};

// The session: when the computer is kept awake, how, and for how long.
class SessionController : public QObject {
    Q_OBJECT

    Q_PROPERTY(Session::StateKind stateKind READ stateKind NOTIFY stateChanged)
    Q_PROPERTY(Session::PauseReason pauseReason READ pauseReason NOTIFY stateChanged)
    Q_PROPERTY(QVariant nextActionDate READ nextActionDateVariant NOTIFY nextActionDateChanged)
    Q_PROPERTY(double activeElapsed READ activeElapsed NOTIFY activeElapsedChanged)
    Q_PROPERTY(QVariant sessionLimit READ sessionLimitVariant NOTIFY sessionLimitChanged)
    Q_PROPERTY(bool smartEngaged READ smartEngaged NOTIFY smartEngagedChanged)
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY isStartingChanged)

public:
    using State = Session::State;
    using PauseReason = Session::PauseReason;
    using StartTrigger = Session::StartTrigger;
    using StopReason = Session::StopReason;

    using Origin = Session::Origin;

    struct NextAction {
        QString title;
        QString value;
        bool operator==(const NextAction&) const = default;
    };

    // What a start may choose for its session beyond the settings: a mode of its own (the
    // session keeps it until the user picks a mode), a length of its own in place of the
    // selected one (`length` none: no limit), and the words that say what holds it, for the
    // start notification ("while “make” runs").
    struct StartOptions {
        std::optional<OperatingMode::Value> mode;
        bool ownLength = false;
        std::optional<double> length;
        QString heldWhile;
        bool operator==(const StartOptions&) const = default;
    };

    // Shown by the desktop beside the sleep it holds off.
    static QString assertionReason() { return tr("Tovani is keeping this computer awake"); }
    static constexpr double maxTickStep = 5.0;
    // While smart mode holds, how often a session nobody watches looks for the user's return.
    static constexpr double smartPollSeconds = 1.0;

    // Held by whatever shows figures that change every second (a window, the tray's
    // countdown): while one exists the engine ticks once a second, and when the first appears
    // its values are brought up to date at once. Without one the engine sleeps until the next
    // thing due. Move-only; releasing it (or destroying it) ends the watch.
    class SecondsWatch {
    public:
        SecondsWatch() = default;
        SecondsWatch(SecondsWatch&& other) noexcept
            : m_engine(std::exchange(other.m_engine, nullptr)) {}
        SecondsWatch& operator=(SecondsWatch&& other) noexcept {
            if (this != &other) {
                release();
                m_engine = std::exchange(other.m_engine, nullptr);
            }
            return *this;
        }
        SecondsWatch(const SecondsWatch&) = delete;
        SecondsWatch& operator=(const SecondsWatch&) = delete;
        ~SecondsWatch() { release(); }

        bool isWatching() const { return m_engine != nullptr; }
        void release();

    private:
        friend class SessionController;
        explicit SecondsWatch(SessionController* engine)
            : m_engine(engine) {}
        QPointer<SessionController> m_engine;
    };

    explicit SessionController(const SessionDependencies& deps, QObject* parent = nullptr);
    ~SessionController() override;

    State state() const { return m_state; }
    Session::StateKind stateKind() const { return m_state.kind; }
    PauseReason pauseReason() const { return m_state.reason; }
    std::optional<double> nextActionDate() const { return m_nextActionDate; }
    double activeElapsed() const { return m_activeElapsed; }
    std::optional<double> sessionLimit() const { return m_sessionLimit; }
    bool smartEngaged() const { return m_smartEngaged; }
    double now() const { return m_now; }
    // Whom the session is for, and when it began on the wall clock; meaningful while one exists.
    Origin origin() const { return m_origin; }
    double startedAt() const { return m_startedAt; }
    // The mode the session runs in: its own, or the one chosen in the settings.
    OperatingMode::Value mode() const;
    bool hasOwnMode() const { return m_ownMode.has_value(); }
    // The once-a-second tick runs: a session exists and somebody watches the seconds.
    bool hasTimer() const { return m_timer.isActive(); }

    [[nodiscard]] SecondsWatch watchSeconds();
    int secondsWatchers() const { return m_watchers; }
    // When the engine wakes next without a watcher, on the monotonic clock: the session's
    // limit, the next nudge, smart mode's threshold. None while nothing is due (or ticking).
    std::optional<double> nextWakeUp() const { return m_wakeAt; }
    // What the engine does when it wakes: catches up with the clocks and does what is due.
    void wakeUp();
    // A start is waiting: for the answer to the pointer-access question, or for the first
    // battery reading. Further starts are ignored meanwhile.
    bool isStarting() const { return m_pendingStart.has_value(); }
    const PowerAssertionService& power() const { return m_power; }

    // Starts a session if none exists. The start may complete later, after the user answered
    // the pointer-access question or the battery was first read; see isStarting().
    void start(StartTrigger trigger);
    void start(StartTrigger trigger, const StartOptions& options);
    void stop(StopReason reason);
    Q_INVOKABLE void toggle(Session::StartTrigger trigger);
    Q_INVOKABLE void togglePause();
    void resume();
    void applySelectedDuration();
    // The exit path: ends a session silently and releases every assertion.
    void shutdown();

    // One step of the session clock; the timer calls it every second.
    void tick();
    // Battery rules: pause on battery, resume on mains, stop at the low level.
    void evaluatePower();

    // Values for display.
    std::optional<double> remaining() const;
    std::optional<double> countdown() const;
    QString elapsedDisplay() const;
    NextAction nextActionDisplay(OperatingMode::Value mode) const;

signals:
    void stateChanged();
    void nextActionDateChanged();
    void activeElapsedChanged();
    void sessionLimitChanged();
    void smartEngagedChanged();
    void nowChanged();
    void isStartingChanged();
    // The session's origin or its own mode changed (at a start, or the user picked a mode).
    void originChanged();
    void modeChanged();
    // A session ended, and why (after the state turned inactive).
    void sessionEnded(Session::StopReason reason);
    // A start was refused (the battery below its limit); nothing started.
    void startRefused();

private:
    void setState(State state);
    void setNextActionDate(std::optional<double> date);
    void setActiveElapsed(double value);
    void setSessionLimit(std::optional<double> value);
    void setSmartEngaged(bool value);
    void setNow(double value);
    // Reads the wall clock and publishes it as `now`: a date set from the returned reading
    // counts down from exactly its length, not from a moment later.
    double publishNow();

    struct PendingStart {
        StartTrigger trigger;
        StartOptions options;
        bool operator==(const PendingStart&) const = default;
    };
    void setPendingStart(std::optional<PendingStart> start);
    void confirmationAnswered(bool goOn);
    void continuePendingStart();
    void begin(const PendingStart& start);
    // The user picked a mode: the session follows it from now on.
    void followChosenMode();
    void engage();
    void disengage();
    void startTimer();
    void stopTimer();
    // Counts the awake time since the last look as active time (while active). Capped at
    // maxTickStep on the ticking path, where a longer gap means the process stalled.
    void accrue(bool capped);
    double takeStep(bool capped);
    // One look at the clocks: the tick's work, on either path.
    void advance(bool capped);
    void pauseFor(PauseReason reason);
    // The timers to what is due now: the tick while watched, else one single-shot.
    void rearm();
    std::optional<double> dueAt() const;
    void unwatchSeconds();
    std::optional<int> lowBatteryLevel() const;
    void evaluateSmart();
    void tickJiggler(double at);
    // Whether the pointer nudger may move the pointer; without, activity is declared instead.
    bool canMovePointer() const;
    void bind();
    void handleSystemEvent(SystemStateMonitor::Event event);
    void post(const QString& title, const QString& body);

    QVariant nextActionDateVariant() const;
    QVariant sessionLimitVariant() const;

    AppSettings& m_settings;
    BatteryMonitor& m_battery;
    SystemStateMonitor& m_system;
    PermissionsService& m_permissions;
    NotificationService& m_notifications;
    IdleTimeSource& m_idle;
    const Clock& m_clock;
    PowerAssertionService m_power;
    MouseJiggler m_jiggler;

    State m_state = State::inactive();
    std::optional<double> m_nextActionDate;
    double m_activeElapsed = 0;
    std::optional<double> m_sessionLimit;
    bool m_smartEngaged = false;
    double m_now = 0;
    Origin m_origin = Origin::user;
    double m_startedAt = 0;
    std::optional<OperatingMode::Value> m_ownMode;
    std::optional<PendingStart> m_pendingStart;
    bool m_awaitingConfirmation = false;
    QTimer m_timer;
    QTimer m_wakeTimer;
    std::optional<double> m_wakeAt;
    int m_watchers = 0;
    bool m_timed = false;
    // The idle source raises an alarm at smart mode's threshold and at the user's return.
    bool m_idleAlarmed = false;
    std::optional<double> m_idleAlarmThreshold;
    // Monotonic time of the last look at the clock.
    std::optional<double> m_lastTick;
};
