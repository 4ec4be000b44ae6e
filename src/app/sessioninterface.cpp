/*
 * Serves the session's state and calls on D-Bus. Signals from the session, the holders and the
 * settings queue one refresh, which takes a snapshot of the properties, compares it with the last
 * one and sends the differences. Start and HoldWhileProcess check their arguments before they
 * change anything, and a wrong one ends in refuse. Property reads go to the live objects, except
 * the end time, which snapshot keeps steady.
 */
#include "sessioninterface.h"

#include "applicationinterface.h"
#include "appsettings.h"
#include "enumtext.h"
#include "processholds.h"
#include "processwatch.h"
#include "sessioncontroller.h"
#include "sessionholders.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDateTime>
#include <QTimer>
#include <cmath>
#include <unistd.h>

// Writes two strings as one D-Bus structure; the reading operator below must take them in the same
// order.
QDBusArgument& operator<<(QDBusArgument& argument, const HolderEntry& entry) {
    argument.beginStructure();
    argument << entry.kind << entry.name;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, HolderEntry& entry) {
    argument.beginStructure();
    argument >> entry.kind >> entry.name;
    argument.endStructure();
    return argument;
}

namespace {
const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
// In seconds: the upper bound for a duration and for the time left until an end.
constexpr double longestSession = 86400.0;
// An end recomputed a moment later reads a little later: not a change.
constexpr qulonglong endTolerance = 1'000'000;

// 1.5 gives 1500000. Zero and negative times give 0, the value the properties use for no time.
qulonglong microseconds(double epochSeconds) {
    return epochSeconds > 0 ? qulonglong(std::llround(epochSeconds * 1e6)) : 0;
}

// The switch has no default, so that a compiler can warn when a new kind is left out.
QString holderKind(SessionHolders::Kind kind) {
    switch (kind) {
    case SessionHolders::Kind::schedule:
        return QStringLiteral("schedule");
    case SessionHolders::Kind::command:
        return QStringLiteral("command");
    case SessionHolders::Kind::app:
        return QStringLiteral("app");
    case SessionHolders::Kind::media:
        return QStringLiteral("media");
    case SessionHolders::Kind::fullScreen:
        return QStringLiteral("full-screen");
    case SessionHolders::Kind::process:
        break;
    }
    return QStringLiteral("process");
}

// A whole number of D-Bus's integer kinds; none for anything else.
std::optional<qint64> wholeNumber(const QVariant& value) {
    // The type is checked before converting, since QVariant would also turn text or a fraction
    // into a number: "60" as a string gives none here.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}
} // namespace

// As a child of the application object, the adaptor is served at that object's path and deleted
// with it. The call context is the application's too, because Qt D-Bus sets it on the object
// called and not on its adaptors.
SessionInterface::SessionInterface(SessionController& session, SessionHolders& holders,
                                   ProcessHolds& processes, AppSettings& settings,
                                   ApplicationInterface& application, QDBusConnection bus)
    : QDBusAbstractAdaptor(&application)
    , m_session(session)
    , m_holders(holders)
    , m_processes(processes)
    , m_settings(settings)
    , m_call(application.callContext())
    , m_bus(std::move(bus)) {
    // The entry and its list must both be known to Qt D-Bus before ListHolders can reply with
    // them.
    qDBusRegisterMetaType<HolderEntry>();
    qDBusRegisterMetaType<QList<HolderEntry>>();
    // Not the second's tick: what it moves (the active time) is no property here.
    for (auto signal : {&SessionController::stateChanged, &SessionController::sessionLimitChanged,
                        &SessionController::originChanged, &SessionController::modeChanged})
        connect(&session, signal, this, &SessionInterface::scheduleRefresh);
    connect(&holders, &SessionHolders::changed, this, &SessionInterface::scheduleRefresh);
    connect(&settings, &AppSettings::modeChanged, this, &SessionInterface::scheduleRefresh);
    // The baseline for the first refresh, which sends just what differs from these values.
    m_sent = snapshot();
}

QString SessionInterface::state() const {
    return EnumText::rawValue(m_session.state().kind);
}

QString SessionInterface::pauseReason() const {
    return m_session.state().isPaused() ? EnumText::rawValue(m_session.state().reason) : QString();
}

// Without a session the mode comes from the settings, which is why a change of that setting also
// queues a refresh.
QString SessionInterface::mode() const {
    return EnumText::rawValue(m_session.state().isInactive() ? m_settings.mode()
                                                             : m_session.mode());
}

QString SessionInterface::origin() const {
    return m_session.state().isInactive() ? QString() : EnumText::rawValue(m_session.origin());
}

QStringList SessionInterface::heldBy() const {
    QStringList phrases;
    for (const SessionHolders::Holder& holder : m_holders.holdingNow())
        phrases << SessionHolders::whilePhrase(holder);
    return phrases;
}

qulonglong SessionInterface::startTime() const {
    return m_session.state().isInactive() ? 0 : microseconds(m_session.startedAt());
}

double SessionInterface::remaining() const {
    const auto left = m_session.remaining();
    return !m_session.state().isInactive() && left ? *left : -1.0;
}

double SessionInterface::length() const {
    const auto limit = m_session.sessionLimit();
    return !m_session.state().isInactive() && limit ? *limit : -1.0;
}

bool SessionInterface::hasCountdown() const {
    return !m_session.state().isInactive() && m_session.sessionLimit().has_value();
}

// Not const, because it also settles m_endTime, which the EndTime property reads between
// refreshes.
QVariantMap SessionInterface::snapshot() {
    const auto left = m_session.remaining();
    const bool ending = m_session.state().isActive() && left;
    // The end is the present time plus the time left, so it is 0 while paused, without a session
    // or without a length.
    const qulonglong end = ending ? microseconds(m_session.now() + *left) : 0;
    // Recomputed from a later reading of the same session: the same end, within a second.
    const bool same =
        end && m_endTime && (end > m_endTime ? end - m_endTime : m_endTime - end) < endTolerance;
    // An end that moves from 100.0 to 100.4 seconds keeps the old value. The comparison is with
    // the kept value and not the last reading, so slow drift still shows once it adds up to a
    // second. A 0 on either side is not the same end, so a pause clears the time and a resume sets
    // it anew.
    if (!same)
        m_endTime = end;
    return {
        {QStringLiteral("State"), state()},     {QStringLiteral("PauseReason"), pauseReason()},
        {QStringLiteral("Mode"), mode()},       {QStringLiteral("Origin"), origin()},
        {QStringLiteral("HeldBy"), heldBy()},   {QStringLiteral("StartTime"), startTime()},
        {QStringLiteral("EndTime"), m_endTime}, {QStringLiteral("Remaining"), remaining()},
        {QStringLiteral("Length"), length()},   {QStringLiteral("HasCountdown"), hasCountdown()}};
}

// Several signals in one turn give one refresh: the flag drops further requests until the queued
// one runs.
void SessionInterface::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, &SessionInterface::refresh);
}

void SessionInterface::refresh() {
    // Cleared before the values are read, so that a change signalled from here on queues another
    // refresh.
    m_refreshQueued = false;
    const QVariantMap now = snapshot();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
        // While active the time left moves every moment: only a state change sends it.
        if (it.key() == QLatin1String("Remaining") &&
            now.value(QStringLiteral("State")) == m_sent.value(QStringLiteral("State")) &&
            now.value(QStringLiteral("HasCountdown")) ==
                m_sent.value(QStringLiteral("HasCountdown")))
            continue;
        if (m_sent.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // Stored before the early return: changes made while the bus is disconnected are not sent
    // later.
    m_sent = now;
    if (changed.isEmpty() || !m_bus.isConnected())
        return;
    // Built by hand, since Qt's adaptors do not send PropertiesChanged themselves. The empty list
    // at the end would name properties that changed without their value being given.
    QDBusMessage signal = QDBusMessage::createSignal(
        ApplicationInterface::objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << interfaceName << changed << QStringList();
    m_bus.send(signal);
}

// Returns false so that a caller can refuse and return in one statement; in HoldWhileProcess it
// becomes the number 0. A D-Bus caller gets the error in place of that number, a call from within
// the program just the 0.
bool SessionInterface::refuse(const QString& message) {
    if (m_call.calledFromDBus())
        m_call.sendErrorReply(invalidArgs, message);
    return false;
}

void SessionInterface::Start(const QString& modeName, const QVariantMap& options) {
    SessionController::StartOptions start;
    if (!modeName.isEmpty()) {
        const auto chosen = EnumText::fromRaw<OperatingMode::Value>(modeName);
        if (!chosen) {
            refuse(tr("Unknown mode '%1'").arg(modeName));
            return;
        }
        start.mode = chosen;
    }
    // An unknown key is refused and not ignored, so a misspelt "duration" cannot start a session
    // of another length.
    for (auto it = options.begin(); it != options.end(); ++it) {
        if (it.key() != QLatin1String("duration") && it.key() != QLatin1String("end")) {
            refuse(tr("Unknown option '%1'").arg(it.key()));
            return;
        }
    }
    if (options.contains(QStringLiteral("duration")) && options.contains(QStringLiteral("end"))) {
        refuse(tr("Give a duration or an end, not both"));
        return;
    }
    if (options.contains(QStringLiteral("duration"))) {
        const auto seconds = wholeNumber(options.value(QStringLiteral("duration")));
        // Both bounds are allowed: 1 and 86400 pass, 0 and 86401 are refused.
        if (!seconds || *seconds < 1 || double(*seconds) > longestSession) {
            refuse(tr("The duration must be 1 to 86400 seconds"));
            return;
        }
        start.ownLength = true;
        start.length = double(*seconds);
    } else if (options.contains(QStringLiteral("end"))) {
        // The clock is read in milliseconds, so the length can be a fraction: an end of 1060 at
        // 1000.5 leaves 59.5 seconds. An end that is no whole number gives -1 and is refused
        // below.
        const auto end = wholeNumber(options.value(QStringLiteral("end")));
        const double left =
            end ? double(*end) - double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 : -1.0;
        if (!end || left < 1 || left > longestSession) {
            refuse(tr("The end must be within the next 24 hours"));
            return;
        }
        start.ownLength = true;
        start.length = left;
    }
    // The reply first: the start may ask the user a question.
    QTimer::singleShot(0, this, [this, start] {
        // The state is looked at when this runs, not when the call came in. A paused session is
        // stopped as well, since it is not inactive.
        if (!m_session.state().isInactive())
            m_session.stop(Session::StopReason::manual);
        m_session.start(Session::StartTrigger::manual, start);
    });
}

void SessionInterface::Stop() {
    m_session.stop(Session::StopReason::manual);
}

// The toggle works both ways, so the check keeps a second Pause from resuming the session.
void SessionInterface::Pause() {
    if (m_session.state().isActive())
        m_session.togglePause();
}

void SessionInterface::Resume() {
    m_session.resume();
}

qulonglong SessionInterface::HoldWhileProcess(const QDBusUnixFileDescriptor& process,
                                              const QString& modeName, const QString& reason) {
    std::optional<OperatingMode::Value> chosen;
    if (!modeName.isEmpty()) {
        chosen = EnumText::fromRaw<OperatingMode::Value>(modeName);
        if (!chosen)
            return refuse(tr("Unknown mode '%1'").arg(modeName));
    }
    // Counted before trimming, so spaces around the reason use up the limit too.
    if (reason.size() > maxReasonLength)
        return refuse(tr("The reason is longer than %1 characters").arg(maxReasonLength));
    if (!process.isValid())
        return refuse(tr("No process handle"));
    switch (ProcessWatch::check(process.fileDescriptor())) {
    case ProcessWatch::Check::running:
        break;
    case ProcessWatch::Check::ended:
        return refuse(tr("The process has ended"));
    case ProcessWatch::Check::anotherUsers:
        return refuse(tr("The process is another user's"));
    case ProcessWatch::Check::notAProcess:
        return refuse(tr("Not a process handle (a pidfd)"));
    }
    // The descriptor in the message is closed with its QDBusUnixFileDescriptor, while the hold
    // lasts longer than the call. The copy is made after the last check and no return lies between
    // it and hold, so a refused call leaves no descriptor open.
    const int fd = ::dup(process.fileDescriptor());
    if (fd < 0)
        return refuse(tr("The process handle cannot be kept"));
    // A reason of nothing but spaces counts as empty and gives way to the command line.
    QString name = reason.trimmed();
    if (name.isEmpty())
        name = ProcessWatch::commandLine(ProcessWatch::pidOf(fd));
    if (name.isEmpty())
        //: Ends "Kept awake while a process runs" when the process has no name.
        name = tr("a process");
    else
        //: Quotes a command line: "while “make -j8” runs".
        name = tr("“%1”").arg(name);
    return m_processes.hold(fd, {SessionHolders::Kind::process, name, chosen});
}

// Reads the holders' entries, where heldBy reads those holding now, so the two need not agree.
QList<HolderEntry> SessionInterface::ListHolders() const {
    QList<HolderEntry> list;
    for (const SessionHolders::Entry& entry : m_holders.entries())
        list.append({holderKind(entry.holder.kind), entry.holder.name});
    return list;
}
