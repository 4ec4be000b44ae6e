#pragma once

#include <QObject>

// Vocabulary of the session engine.
namespace Session {
Q_NAMESPACE

enum class StateKind { active, inactive, paused };
Q_ENUM_NS(StateKind)

enum class PauseReason { user, battery, screenLocked, systemSleep };
Q_ENUM_NS(PauseReason)

// Who asked for a session: decides whether the pointer confirmation may show, and the
// session's origin. `automatic`: a holder other than the schedule (a process, an app).
enum class StartTrigger { manual, hotKey, schedule, launch, automatic };
Q_ENUM_NS(StartTrigger)

// Whom a session is for: the user (a click, the shortcut, the command line), the start at
// launch, or what holds it automatically (the schedule's window, a process, an app), which
// ends it when the last of them ends.
enum class Origin { user, launch, automatic };
Q_ENUM_NS(Origin)

// Why a session ends: selects the notification. `holdersEnded`: the last of what held an
// automatic session ended.
enum class StopReason { manual, limitReached, lowBattery, scheduleEnded, holdersEnded };
Q_ENUM_NS(StopReason)

// active, inactive, or paused for a reason. Equality compares the reason only when paused.
struct State {
    StateKind kind = StateKind::inactive;
    PauseReason reason = PauseReason::user;

    static constexpr State active() { return {StateKind::active, PauseReason::user}; }
    static constexpr State inactive() { return {StateKind::inactive, PauseReason::user}; }
    static constexpr State paused(PauseReason why) { return {StateKind::paused, why}; }

    bool isActive() const { return kind == StateKind::active; }
    bool isInactive() const { return kind == StateKind::inactive; }
    bool isPaused() const { return kind == StateKind::paused; }
    bool isPausedFor(PauseReason why) const { return isPaused() && reason == why; }

    friend bool operator==(const State& a, const State& b) {
        return a.kind == b.kind && (a.kind != StateKind::paused || a.reason == b.reason);
    }
};

} // namespace Session
