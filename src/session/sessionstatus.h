#pragma once

#include "sessiontypes.h"

#include <QObject>
#include <QString>

class AppSettings;
class SessionController;
class SessionHolders;

// The session's display values as properties, for the windows and the tray: they change
// together, once a second while a session exists and whenever the state or the mode changes.
class SessionStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(Session::StateKind stateKind READ stateKind NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool isInactive READ isInactive NOTIFY changed)
    // "Active", "Inactive" or "Paused".
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY changed)
    // "Paused on battery", "Paused while locked", "Paused for sleep"; empty otherwise.
    Q_PROPERTY(QString pauseText READ pauseText NOTIFY changed)
    Q_PROPERTY(QString nextActionTitle READ nextActionTitle NOTIFY changed)
    Q_PROPERTY(QString nextActionValue READ nextActionValue NOTIFY changed)
    Q_PROPERTY(QString elapsedDisplay READ elapsedDisplay NOTIFY changed)
    // "—" without a session, "∞" without a limit, else the time left as a clock.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    // Seconds to the next nudge or to smart mode engaging, as a clock; empty when there is none.
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(double now READ now NOTIFY changed)
    // What holds an automatic session, as a sentence: "Kept awake while Firefox runs"; empty
    // for any other session.
    Q_PROPERTY(QString heldText READ heldText NOTIFY changed)

public:
    // `holders` may be null: no session is then said to be held.
    SessionStatus(SessionController& session, AppSettings& settings,
                  const SessionHolders* holders = nullptr, QObject* parent = nullptr);

    static QString stateLabel(const Session::State& state);
    static QString pauseText(const Session::State& state);

    Session::StateKind stateKind() const;
    bool isActive() const;
    bool isPaused() const;
    bool isInactive() const;
    QString stateLabel() const;
    QString pauseText() const;
    QString nextActionTitle() const;
    QString nextActionValue() const;
    QString elapsedDisplay() const;
    QString remainingText() const;
    QString countdownText() const;
    double now() const;
    QString heldText() const;

signals:
    void changed();

private:
    SessionController& m_session;
    AppSettings& m_settings;
    const SessionHolders* m_holders;
};
