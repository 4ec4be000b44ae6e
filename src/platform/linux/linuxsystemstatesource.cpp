/*
 * Turns logind and screen saver signals into sleep, wake, lock and unlock calls on one monitor.
 * The constructor subscribes and starts an asynchronous search for the login session: by id, then
 * by process, then a fixed path, each step falling to the next on error. The session is then
 * subscribed to and read once as a baseline, and later changes flow through applySession, which
 * compares them with the last known values. Screen saver signals count only once that baseline
 * reading has failed.
 */
#include "linuxsystemstatesource.h"

#include "dbusservices.h"
#include "systemstatemonitor.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtGlobal>
#include <unistd.h>

namespace {
// Each call of the session search may wait this long, so three in a row can take about 15 seconds
// before the search is over.
constexpr int callTimeoutMs = 5000;
const QString activeProperty = QStringLiteral("Active");
const QString lockedHintProperty = QStringLiteral("LockedHint");

struct ScreenSaver {
    QString service;
    QString path;
};
// KDE publishes the freedesktop interface under both paths.
const ScreenSaver screenSavers[] = {
    {DBusServices::screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver")},
    {DBusServices::screenSaver, QStringLiteral("/ScreenSaver")},
    {DBusServices::gnomeScreenSaver, QStringLiteral("/org/gnome/ScreenSaver")},
    {DBusServices::xfceScreenSaver, QStringLiteral("/org/xfce/ScreenSaver")},
};

QDBusMessage managerCall(const QString& method) {
    return QDBusMessage::createMethodCall(DBusServices::login1, DBusServices::login1Path,
                                          DBusServices::login1Manager, method);
}
} // namespace

LinuxSystemStateSource::LinuxSystemStateSource(SystemStateMonitor& monitor,
                                               const QDBusConnection& systemBus,
                                               const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent)
    , m_monitor(&monitor)
    , m_system(systemBus)
    , m_session(sessionBus) {
    m_system.connect(DBusServices::login1, DBusServices::login1Path, DBusServices::login1Manager,
                     QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    // These bus names are also the interface names, hence saver.service twice. Savers not running
    // yet are subscribed to as well, so one started later is heard.
    for (const ScreenSaver& saver : screenSavers)
        m_session.connect(saver.service, saver.path, saver.service, QStringLiteral("ActiveChanged"),
                          this, SLOT(onScreenSaverActiveChanged(QDBusMessage)));
    findSessionById();
}

void LinuxSystemStateSource::onPrepareForSleep(bool start) {
    if (!m_monitor)
        return;
    if (start)
        m_monitor->handleWillSleep();
    else
        m_monitor->handleDidWake();
}

// Signals that arrive while the search is still running are dropped, not kept for later, because a
// session may yet be found.
void LinuxSystemStateSource::onScreenSaverActiveChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.isEmpty() || !m_monitor)
        return;
    // Only where logind cannot tell: a blanked screen is no lock where it can.
    if (!m_sessionSearchOver || m_sessionFound)
        return;
    const bool active = args.first().toBool();
    if (active)
        m_monitor->handleLock();
    else
        m_monitor->handleUnlock();
}

// The session: XDG_SESSION_ID, else the session of this process, else logind's "auto".
void LinuxSystemStateSource::findSessionById() {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) {
        findSessionByPid();
        return;
    }
    QDBusMessage call = managerCall(QStringLiteral("GetSession"));
    call << id;
    // The watcher is a child of this object and the callback has it as context, so destroying it
    // while a call is out also ends the callback.
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError())
            findSessionByPid();
        else
            followSession(reply.value().path());
    });
}

void LinuxSystemStateSource::findSessionByPid() {
    QDBusMessage call = managerCall(QStringLiteral("GetSessionByPID"));
    call << uint(::getpid());
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        // The auto path is followed as if it had been found; only the reading in fetchSession
        // tells whether it answers.
        followSession(reply.isError() ? autoSessionPath : reply.value().path());
    });
}

void LinuxSystemStateSource::followSession(const QString& path) {
    m_sessionPath = path;
    // Subscribing before reading leaves no gap in which a change could go unnoticed.
    m_system.connect(DBusServices::login1, path, DBusServices::properties,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(onSessionPropertiesChanged(QDBusMessage)));
    fetchSession(true);
}

// Reads the session's properties without waiting. The first reading is only the baseline: the
// monitor starts unlocked whatever the screen shows, and only changes are reported.
void LinuxSystemStateSource::fetchSession(bool baseline) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusServices::login1, m_sessionPath,
                                                       DBusServices::properties, "GetAll");
    call << DBusServices::login1Session;
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, baseline](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *w;
                if (!reply.isError())
                    applySession(reply.value(), baseline);
                // Only the baseline closes the search. The signal goes out on failure too, so a
                // receiver has to ask hasSession to tell the cases apart. A later reading that
                // fails keeps the last known values.
                if (baseline) {
                    m_sessionFound = !reply.isError();
                    m_sessionSearchOver = true;
                    emit sessionReady(m_sessionPath);
                }
            });
}

void LinuxSystemStateSource::onSessionPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    // The arguments are the interface, the changed values and the invalidated names; news about
    // another interface of the same object is skipped.
    if (args.size() < 3 || args.at(0).toString() != DBusServices::login1Session)
        return;
    applySession(qdbus_cast<QVariantMap>(args.at(1)), false);

    // Invalidated names come without their values, so the properties have to be read again.
    const QStringList invalidated = args.at(2).toStringList();
    if (!invalidated.contains(activeProperty) && !invalidated.contains(lockedHintProperty))
        return;
    fetchSession(false);
}

// LockedHint is taken before Active because the Active branch relies on it. If both were false and
// a map sets both to true, handleLock runs once and the unlock for becoming active is held back.
void LinuxSystemStateSource::applySession(const QVariantMap& properties, bool initial) {
    if (properties.contains(lockedHintProperty)) {
        const bool locked = properties.value(lockedHintProperty).toBool();
        // An unset optional differs from both true and false, so a first value counts as a change;
        // the initial flag is what keeps the baseline silent.
        const bool changed = m_lockedHint != locked;
        m_lockedHint = locked;
        if (changed && !initial && m_monitor) {
            if (locked)
                m_monitor->handleLock();
            else
                m_monitor->handleUnlock();
        }
    }
    if (properties.contains(activeProperty)) {
        const bool active = properties.value(activeProperty).toBool();
        const bool changed = m_active != active;
        m_active = active;
        if (changed && !initial && m_monitor) {
            // Switching back to a session whose screen is still locked is no unlock.
            const bool stillLocked = m_lockedHint.value_or(false);
            if (!active)
                m_monitor->handleLock();
            else if (!stillLocked)
                m_monitor->handleUnlock();
        }
    }
}
