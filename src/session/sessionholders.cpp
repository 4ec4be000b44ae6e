/*
 * Ties automatic sessions to the things that hold them, such as a schedule, a media player or a
 * running app. A holder that begins is listed and, if no session exists or is starting, starts
 * one; when the last holder that still counts ends, the automatic session is stopped. The session
 * reports back through its signals: a refusal, or an end for another reason, declines the listed
 * holders. A declined entry stays listed until its own end but no longer holds anything.
 */
#include "sessionholders.h"

#include "sessioncontroller.h"

#include <algorithm>

SessionHolders::SessionHolders(SessionController& session, ChoiceReader choice, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_choice(std::move(choice)) {
    connect(&session, &SessionController::sessionEnded, this, &SessionHolders::sessionEnded);
    // A refused start is not tried again before a holder begins anew.
    connect(&session, &SessionController::startRefused, this, &SessionHolders::declineAll);
    connect(&session, &SessionController::originChanged, this, &SessionHolders::changed);
}

SessionHolders::Id SessionHolders::begin(const Holder& holder) {
    const Id id = m_nextId++;
    // Listed before the start, because a refusal can arrive during startFor and must decline this
    // entry too.
    m_entries.append({id, holder, false});
    // With a session already there, the holder only joins the list.
    if (m_session.state().isInactive() && !m_session.isStarting())
        startFor(holder);
    emit changed();
    return id;
}

void SessionHolders::end(Id id) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [id](const Entry& e) { return e.id == id; });
    if (it == m_entries.end())
        return;
    // Copied now, since erasing invalidates the iterator.
    const Kind kind = it->holder.kind;
    m_entries.erase(it);
    // Sessions of user or launch origin outlive their holders.
    const bool automatic =
        !m_session.state().isInactive() && m_session.origin() == Session::Origin::automatic;
    // The last holder to leave sets the reason: if an app ends before the schedule, the session
    // runs on and later stops with scheduleEnded.
    if (automatic && !holdsTheSession())
        m_session.stop(kind == Kind::schedule ? Session::StopReason::scheduleEnded
                                              : Session::StopReason::holdersEnded);
    emit changed();
}

void SessionHolders::startFor(const Holder& holder) {
    if (holder.kind == Kind::schedule) {
        m_session.start(Session::StartTrigger::schedule);
        return;
    }
    const Choice choice = m_choice ? m_choice() : Choice{};
    SessionController::StartOptions options;
    // The holder's mode wins over the choice; if neither is set, media and full screen keep the
    // display awake, and the rest follow the settings.
    options.mode = holder.mode ? holder.mode : choice.mode;
    if (!options.mode && (holder.kind == Kind::media || holder.kind == Kind::fullScreen))
        options.mode = OperatingMode::displayAwake;
    // Set even when the choice has no length: the session then has no limit instead of the
    // preset's.
    options.ownLength = true;
    options.length = choice.length;
    options.heldWhile = whilePhrase(holder);
    m_session.start(Session::StartTrigger::automatic, options);
}

void SessionHolders::sessionEnded(Session::StopReason reason) {
    // Ended by its last holder: the others, if any, were declined already.
    if (reason != Session::StopReason::holdersEnded && reason != Session::StopReason::scheduleEnded)
        declineAll();
    emit changed();
}

// Keeps old holders out of later sessions: if the user stops a session while Firefox runs and mpv
// then starts one, that session ends with mpv.
void SessionHolders::declineAll() {
    for (Entry& e : m_entries)
        e.declined = true;
    emit changed();
}

bool SessionHolders::holdsTheSession() const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry& e) { return !e.declined; });
}

QList<SessionHolders::Holder> SessionHolders::holdingNow() const {
    QList<Holder> holding;
    if (m_session.state().isInactive() || m_session.origin() != Session::Origin::automatic)
        return holding;
    for (const Entry& e : m_entries) {
        if (!e.declined)
            holding.append(e.holder);
    }
    return holding;
}

QString SessionHolders::whilePhrase(const Holder& holder) {
    switch (holder.kind) {
    // These phrases end sentences such as "Kept awake while Firefox runs".
    case Kind::schedule:
        return tr("while your schedule's window is open");
    case Kind::media:
        //: %1 is a media player: "while mpv plays media".
        return tr("while %1 plays media").arg(holder.name);
    case Kind::fullScreen:
        return tr("while a window is full screen");
    case Kind::process:
    case Kind::command:
    case Kind::app:
        break;
    }
    //: %1 is an app or a quoted command: "while Firefox runs", "while “make -j8” runs".
    return tr("while %1 runs").arg(holder.name);
}

QString SessionHolders::heldWhile() const {
    const QList<Holder> holding = holdingNow();
    if (holding.isEmpty())
        return {};
    const QString first = whilePhrase(holding.first());
    // Entries keep the order they began in, so three holders read as the oldest one's phrase and 2
    // more.
    if (holding.size() == 1)
        return first;
    //: %1 is the phrase of the first holder ("while Firefox runs"), %n how many others hold
    //: the session.
    return tr("%1 and %n more", nullptr, int(holding.size() - 1)).arg(first);
}
