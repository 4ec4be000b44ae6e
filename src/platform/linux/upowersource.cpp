#include "upowersource.h"

#include "dbusservices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <cmath>

namespace {
const QString mainPath = QStringLiteral("/org/freedesktop/UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
constexpr int callTimeoutMs = 5000;

// Properties whose change can change a reading; the rest (rates, times, update stamps) change
// every few seconds on a real battery and are not worth a new reading.
const QSet<QString> relevantProperties{
    QStringLiteral("OnBattery"),  QStringLiteral("Type"),   QStringLiteral("PowerSupply"),
    QStringLiteral("IsPresent"),  QStringLiteral("Energy"), QStringLiteral("EnergyFull"),
    QStringLiteral("Percentage"),
};

QDBusMessage getAll(const QString& path, const QString& interface) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusServices::upower, path,
                                                       DBusServices::properties, "GetAll");
    call << interface;
    return call;
}
} // namespace

struct UPowerSource::Reading {
    std::optional<bool> onBattery;
    bool devicesListed = false;
    QList<QString> devicePaths;
    QHash<QString, QVariantMap> devices;
    int pending = 0;
};

UPowerSource::UPowerSource(const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent)
    , m_bus(systemBus) {
    m_bus.connect(DBusServices::upower, mainPath, DBusServices::properties,
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    for (const char* member : {"DeviceAdded", "DeviceRemoved"})
        m_bus.connect(DBusServices::upower, mainPath, DBusServices::upower,
                      QString::fromLatin1(member), this, SLOT(onDevicesChanged()));
    // A restarted daemon starts from scratch: read everything again.
    auto* restarts = new QDBusServiceWatcher(DBusServices::upower, m_bus,
                                             QDBusServiceWatcher::WatchForRegistration, this);
    connect(restarts, &QDBusServiceWatcher::serviceRegistered, this, &UPowerSource::reload);
    reload();
}

UPowerSource::~UPowerSource() = default;

bool UPowerSource::watch(std::function<void()> changed) {
    m_changed = std::move(changed);
    return true;
}

std::optional<QVariantMap> UPowerSource::describe(const QVariantMap& device) {
    if (device.value(QStringLiteral("Type")).toUInt() != batteryKind)
        return std::nullopt;
    // Peripherals (a mouse reported as a plain battery) do not supply the computer.
    if (!device.value(QStringLiteral("PowerSupply")).toBool())
        return std::nullopt;
    // An empty battery bay.
    const QVariant present = device.value(QStringLiteral("IsPresent"));
    if (present.isValid() && !present.toBool())
        return std::nullopt;

    QVariantMap source{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
    // Energies in Wh, as integers in mWh; otherwise the percentage over 100.
    const QVariant energy = device.value(QStringLiteral("Energy"));
    const QVariant energyFull = device.value(QStringLiteral("EnergyFull"));
    const QVariant percentage = device.value(QStringLiteral("Percentage"));
    const qint64 fullMilli = std::llround(energyFull.toDouble() * 1000.0);
    if (energy.isValid() && energyFull.isValid() && fullMilli >= 1) {
        source[BatteryMonitor::currentCapacityKey] =
            qint64(std::llround(energy.toDouble() * 1000.0));
        source[BatteryMonitor::maxCapacityKey] = fullMilli;
    } else if (percentage.isValid()) {
        source[BatteryMonitor::currentCapacityKey] = qint64(std::llround(percentage.toDouble()));
        source[BatteryMonitor::maxCapacityKey] = qint64(100);
    }
    return source;
}

void UPowerSource::onPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3)
        return;
    const QString interface = args.at(0).toString();
    if (interface != DBusServices::upower && interface != deviceInterface)
        return;
    const auto changed = qdbus_cast<QVariantMap>(args.at(1));
    const QStringList invalidated = args.at(2).toStringList();
    bool relevant = !invalidated.isEmpty();
    for (auto it = changed.cbegin(); !relevant && it != changed.cend(); ++it)
        relevant = relevantProperties.contains(it.key());
    if (relevant)
        reload();
}

void UPowerSource::onDevicesChanged() {
    reload();
}

void UPowerSource::reload() {
    // One reading at a time; a change during a reading asks for one more afterwards.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    auto reading = std::make_shared<Reading>();
    reading->pending = 2;

    auto* main = new QDBusPendingCallWatcher(
        m_bus.asyncCall(getAll(mainPath, DBusServices::upower), callTimeoutMs), this);
    connect(main, &QDBusPendingCallWatcher::finished, this,
            [this, reading](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *call;
                if (!reply.isError())
                    reading->onBattery = reply.value().value(QStringLiteral("OnBattery")).toBool();
                if (--reading->pending == 0)
                    finish(reading);
            });

    const QDBusMessage enumerate = QDBusMessage::createMethodCall(
        DBusServices::upower, mainPath, DBusServices::upower, QStringLiteral("EnumerateDevices"));
    auto* list = new QDBusPendingCallWatcher(m_bus.asyncCall(enumerate, callTimeoutMs), this);
    connect(list, &QDBusPendingCallWatcher::finished, this,
            [this, reading](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QList<QDBusObjectPath>> reply = *call;
                QList<QString> paths;
                if (!reply.isError()) {
                    reading->devicesListed = true;
                    for (const QDBusObjectPath& path : reply.value())
                        paths << path.path();
                }
                readDevices(reading, paths);
                if (--reading->pending == 0)
                    finish(reading);
            });
}

void UPowerSource::readDevices(const std::shared_ptr<Reading>& reading,
                               const QList<QString>& paths) {
    reading->devicePaths = paths;
    reading->pending += int(paths.size());
    for (const QString& path : paths) {
        auto* call = new QDBusPendingCallWatcher(
            m_bus.asyncCall(getAll(path, deviceInterface), callTimeoutMs), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this, reading, path](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    const QDBusPendingReply<QVariantMap> reply = *done;
                    // A device removed meanwhile simply drops out of this reading.
                    if (!reply.isError())
                        reading->devices.insert(path, reply.value());
                    if (--reading->pending == 0)
                        finish(reading);
                });
    }
}

void UPowerSource::finish(const std::shared_ptr<Reading>& reading) {
    m_reading = false;
    // Without both answers the daemon is gone or broken: keep the last reading.
    if (reading->onBattery && reading->devicesListed) {
        PowerSourceSnapshot next;
        next.providingType = *reading->onBattery ? BatteryMonitor::batteryPowerValue : acPowerValue;
        QSet<QString> batteries;
        for (const QString& path : reading->devicePaths) {
            const auto device = reading->devices.constFind(path);
            if (device == reading->devices.cend())
                continue;
            if (auto source = describe(*device)) {
                next.sources << *source;
                batteries << path;
            }
        }
        watchDevices(batteries);
        const bool differs = !m_snapshot || m_snapshot->providingType != next.providingType ||
                             m_snapshot->sources != next.sources;
        m_snapshot = std::move(next);
        if (differs && m_changed)
            m_changed();
    }
    emit readingFinished();
    if (m_readAgain) {
        m_readAgain = false;
        reload();
    }
}

void UPowerSource::watchDevices(const QSet<QString>& paths) {
    const QString member = QStringLiteral("PropertiesChanged");
    for (const QString& path : m_watchedDevices - paths)
        m_bus.disconnect(DBusServices::upower, path, DBusServices::properties, member, this,
                         SLOT(onPropertiesChanged(QDBusMessage)));
    for (const QString& path : paths - m_watchedDevices)
        m_bus.connect(DBusServices::upower, path, DBusServices::properties, member, this,
                      SLOT(onPropertiesChanged(QDBusMessage)));
    m_watchedDevices = paths;
}
