/*
 * Keeps a local copy of one login session's properties and computes the idle time from it on
 * demand. The follow call subscribes and then starts a full read; later signals are merged into
 * the copy, or cause a new read when an idle property was invalidated. A query uses only the copy
 * and the clock, so its result grows between signals while the hint is on.
 */
#include "logindidletime.h"

#include "dbusservices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString idleHint = QStringLiteral("IdleHint");
const QString idleSince = QStringLiteral("IdleSinceHintMonotonic");
constexpr int callTimeoutMs = 5000;
} // namespace

LogindIdleTime::LogindIdleTime(const QDBusConnection& bus, const Clock& monotonic, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_clock(monotonic) {}

void LogindIdleTime::follow(const QString& sessionPath) {
    // A disconnected bus returns before the path is stored, so the same path can be passed again
    // later.
    if (sessionPath.isEmpty() || sessionPath == m_sessionPath || !m_bus.isConnected())
        return;
    m_sessionPath = sessionPath;
    m_properties.clear();
    m_bus.connect(DBusServices::login1, m_sessionPath, DBusServices::properties,
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    fetch();
}

void LogindIdleTime::fetch() {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusServices::login1, m_sessionPath,
                                                       DBusServices::properties, "GetAll");
    call << DBusServices::login1Session;
    call.setAutoStartService(false);
    // Remembered so that a reply for a session followed earlier cannot overwrite the current one's
    // values.
    const QString path = m_sessionPath;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *w;
                if (reply.isError() || path != m_sessionPath)
                    return;
                m_properties = reply.value();
                emit updated();
            });
}

void LogindIdleTime::onPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3 || args.at(0).toString() != DBusServices::login1Session)
        return;
    const auto changed = qdbus_cast<QVariantMap>(args.at(1));
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        m_properties.insert(it.key(), it.value());
    const QStringList invalidated = args.at(2).toStringList();
    // The new read emits updated itself once its reply is in, so listeners are not told while a
    // value is outdated.
    if (invalidated.contains(idleHint) || invalidated.contains(idleSince))
        fetch();
    else if (changed.contains(idleHint) || changed.contains(idleSince))
        emit updated();
}

std::optional<double> LogindIdleTime::secondsSinceLastInput() {
    if (!m_properties.contains(idleHint))
        return std::nullopt;
    if (!m_properties.value(idleHint).toBool())
        return 0.0;
    // Microseconds become seconds: a hint set at 5000000 with the clock at 65.0 gives 60.0. A
    // missing or zero time counts as 0.
    const double since = m_properties.value(idleSince).toDouble() / 1e6;
    if (since <= 0)
        return 0.0;
    return std::max(0.0, m_clock.now() - since);
}
