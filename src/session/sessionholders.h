#pragma once

#include "operatingmode.h"
#include "sessiontypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class SessionController;

// What holds an automatic session: the schedule's window, a process, a command, an app, media
// playing, a full-screen window. A holder
// begins and ends; the first to begin starts a session and the session ends with the last to end.
// The user's start or stop always wins: a session the user started (or the start at launch) is
// never ended by a holder, and once a session ends otherwise than with its last holder (the user
// stopped it, its length ran out, the battery) the holders of that moment start none again
// until each has ended and begun anew. The same holds after a start the battery refused.
class SessionHolders : public QObject {
    Q_OBJECT

public:
    enum class Kind { schedule, process, command, app, media, fullScreen };
    struct Holder {
        Kind kind = Kind::process;
        // What it names in a sentence: "Firefox", "“make -j8”"; empty for the schedule and a
        // full-screen window.
        QString name;
        // The mode a session it starts runs in; none: the one chosen for automatic sessions
        // (for media and a full-screen window, whose point is the screen: displayAwake when
        // that choice is the mode of every session).
        std::optional<OperatingMode::Value> mode;
        bool operator==(const Holder&) const = default;
    };
    using Id = quint64;

    // How automatic sessions run, read at each start: a mode (none: the one chosen for every
    // session) and a length (none: until the last holder ends). Sessions of the schedule run as
    // every session does.
    struct Choice {
        std::optional<OperatingMode::Value> mode;
        std::optional<double> length;
    };
    using ChoiceReader = std::function<Choice()>;

    SessionHolders(SessionController& session, ChoiceReader choice, QObject* parent = nullptr);

    Id begin(const Holder& holder);
    void end(Id id);
    // In the order they began; `declined`: its session was stopped, so it holds none.
    struct Entry {
        Id id = 0;
        Holder holder;
        bool declined = false;
    };
    const QList<Entry>& entries() const { return m_entries; }
    // The holders of the session, while it is an automatic one, in the order they began.
    QList<Holder> holdingNow() const;

    // "while Firefox runs", "while your schedule's window is open".
    static QString whilePhrase(const Holder& holder);
    // The phrase of what holds the session now, "and N more" added for the others; empty when
    // the session is not an automatic one.
    QString heldWhile() const;

signals:
    // A holder began or ended, or the session's holding changed.
    void changed();

private:
    void startFor(const Holder& holder);
    void sessionEnded(Session::StopReason reason);
    bool holdsTheSession() const;
    void declineAll();

    SessionController& m_session;
    ChoiceReader m_choice;
    QList<Entry> m_entries;
    Id m_nextId = 1;
};
