/*
 * Decides once, at the moment of the call, which of two power sources the caller gets to own; a
 * UPower that appears later changes nothing here.
 */
#include "linuxpowersource.h"

#include "dbusservices.h"
#include "upowersource.h"

#include <QDBusConnectionInterface>

namespace LinuxPowerSource {

std::unique_ptr<PowerSourcePlatform> create(const QDBusConnection& systemBus,
                                            const QString& sysfsRoot) {
    bool upower = DBusServices::isPresent(systemBus, DBusServices::upower);
    // Asked only when the first check says no, since UPower may still be startable on demand; a
    // failed reply counts as no.
    if (!upower && systemBus.isConnected() && systemBus.interface()) {
        const QDBusReply<QStringList> activatable =
            systemBus.interface()->activatableServiceNames();
        upower = activatable.isValid() && activatable.value().contains(DBusServices::upower);
    }
    if (upower)
        return std::make_unique<UPowerSource>(systemBus);
    return std::make_unique<SysfsPowerSource>(sysfsRoot);
}

} // namespace LinuxPowerSource
