#pragma once

#include "sysfspowersource.h"

#include <QDBusConnection>
#include <memory>

namespace LinuxPowerSource {

// UPower when it runs (or can be started) on the system bus, else the kernel's power-supply
// folder under `sysfsRoot`.
std::unique_ptr<PowerSourcePlatform>
create(const QDBusConnection& systemBus, const QString& sysfsRoot = SysfsPowerSource::defaultRoot);

} // namespace LinuxPowerSource
