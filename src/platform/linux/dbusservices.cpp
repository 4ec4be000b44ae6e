/*
 * Asks the bus daemon whether a name has an owner; no connection or a failed reply counts as
 * absent.
 */
#include "dbusservices.h"

#include <QDBusConnectionInterface>

namespace DBusServices {

bool isPresent(const QDBusConnection& bus, const QString& name) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

} // namespace DBusServices
