/*
 * Asks Mutter or logind over D-Bus for the idle time and converts it to seconds. Both queries
 * block for a bounded time and return none when the bus is down or the reply is an error or empty.
 */
#include "dbusidletime.h"

#include "dbusservices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <time.h>

namespace {
QDBusMessage callQuickly(const QDBusConnection& bus, QDBusMessage call) {
    // Never start a service just to ask it the time.
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, DBusIdle::callTimeoutMs);
}

// Microseconds, the unit and clock of logind's monotonic timestamps, so the two can be subtracted.
double monotonicMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}
} // namespace

MutterIdleTime::MutterIdleTime(const QDBusConnection& bus)
    : m_bus(bus) {}

std::optional<double> MutterIdleTime::query() {
    if (!m_bus.isConnected())
        return std::nullopt;
    const QDBusMessage reply =
        callQuickly(m_bus, QDBusMessage::createMethodCall(
                               service, path, QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                               QStringLiteral("GetIdletime")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong ms = reply.arguments().first().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Mutter answers in milliseconds: 1500 becomes 1.5.
    return double(ms) / 1000.0;
}

LogindIdleTime::LogindIdleTime(const QDBusConnection& bus)
    : m_bus(bus) {}

std::optional<double> LogindIdleTime::query() {
    if (!m_bus.isConnected())
        return std::nullopt;
    // GetAll brings the hint and its timestamp in one reply, so they belong together and only one
    // wait is spent.
    QDBusMessage call = QDBusMessage::createMethodCall(
        DBusServices::login1, sessionPath, DBusServices::properties, QStringLiteral("GetAll"));
    call << DBusServices::login1Session;
    const QDBusMessage reply = callQuickly(m_bus, call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap props = qdbus_cast<QVariantMap>(reply.arguments().first());
    // A missing hint means unknown, which must not be mistaken for a hint that is off.
    if (!props.contains(QStringLiteral("IdleHint")))
        return std::nullopt;
    if (!props.value(QStringLiteral("IdleHint")).toBool())
        return 0.0;
    const double since = props.value(QStringLiteral("IdleSinceHintMonotonic")).toDouble();
    // Without a usable start time the idle span cannot be measured.
    if (since <= 0)
        return 0.0;
    // Now at 12500000 and idle since 5000000 gives 7.5 seconds; the result is never negative.
    return std::max(0.0, (monotonicMicroseconds() - since) / 1e6);
}
