/*
 * Turns the session's state into text for display, worked out afresh on each read with nothing
 * cached here. The signals of the controller, the settings and the holders all lead to the one
 * changed(), on which a view reads its values again. The static stateLabel() and pauseText() take
 * any state; the members of the same name pass them the current one.
 */
#include "sessionstatus.h"

#include "appsettings.h"
#include "sessioncontroller.h"
#include "sessionholders.h"
#include "timeformat.h"

SessionStatus::SessionStatus(SessionController& session, AppSettings& settings,
                             const SessionHolders* holders, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_holders(holders) {
    // The holders are optional, so heldText() makes the same null check.
    if (holders)
        connect(holders, &SessionHolders::changed, this, &SessionStatus::changed);
    // The braced list compiles only while these signals share one signature; a signal with another
    // needs a connect of its own.
    for (auto signal :
         {&SessionController::stateChanged, &SessionController::nowChanged,
          &SessionController::nextActionDateChanged, &SessionController::activeElapsedChanged,
          &SessionController::sessionLimitChanged, &SessionController::smartEngagedChanged})
        connect(&session, signal, this, &SessionStatus::changed);
    connect(&settings, &AppSettings::modeChanged, this, &SessionStatus::changed);
    connect(&session, &SessionController::modeChanged, this, &SessionStatus::changed);
}

QString SessionStatus::stateLabel(const Session::State& state) {
    if (state.isActive())
        return tr("Active");
    if (state.isPaused())
        return tr("Paused");
    return tr("Inactive");
}

QString SessionStatus::pauseText(const Session::State& state) {
    // The reason is filled in even when nothing is paused (State::active() carries
    // PauseReason::user), so it means something only after this check.
    if (!state.isPaused())
        return {};
    switch (state.reason) {
    case Session::PauseReason::battery:
        return tr("Paused on battery");
    case Session::PauseReason::screenLocked:
        return tr("Paused while locked");
    case Session::PauseReason::systemSleep:
        return tr("Paused for sleep");
    // A pause by the user gets no explanation; stateLabel() still says "Paused".
    case Session::PauseReason::user:
        break;
    }
    return {};
}

Session::StateKind SessionStatus::stateKind() const {
    return m_session.state().kind;
}
bool SessionStatus::isActive() const {
    return m_session.state().isActive();
}
bool SessionStatus::isPaused() const {
    return m_session.state().isPaused();
}
bool SessionStatus::isInactive() const {
    return m_session.state().isInactive();
}
QString SessionStatus::stateLabel() const {
    return stateLabel(m_session.state());
}
QString SessionStatus::pauseText() const {
    return pauseText(m_session.state());
}
QString SessionStatus::nextActionTitle() const {
    return m_session.nextActionDisplay(m_session.mode()).title;
}
QString SessionStatus::nextActionValue() const {
    return m_session.nextActionDisplay(m_session.mode()).value;
}
QString SessionStatus::elapsedDisplay() const {
    return m_session.elapsedDisplay();
}
QString SessionStatus::remainingText() const {
    // Checked before the limit: otherwise no session and a session without a limit could both show
    // "∞".
    if (m_session.state().isInactive())
        return QStringLiteral("—");
    // TimeFormat::clock() rounds up, so 59.2 seconds left reads "1:00" and "0:00" appears only
    // once nothing is left.
    const auto remaining = m_session.remaining();
    return remaining ? TimeFormat::clock(*remaining) : QStringLiteral("∞");
}
QString SessionStatus::countdownText() const {
    const auto countdown = m_session.countdown();
    return countdown ? TimeFormat::clock(*countdown) : QString();
}
double SessionStatus::now() const {
    return m_session.now();
}

QString SessionStatus::heldText() const {
    // An empty phrase drops the whole sentence, so "Kept awake" never stands without its reason.
    const QString held = m_holders ? m_holders->heldWhile() : QString();
    //: %1 says what holds the session: "while Firefox runs", "while your schedule's window is
    //: open", "while mpv plays media and 2 more".
    return held.isEmpty() ? QString() : tr("Kept awake %1").arg(held);
}
