/*
 * Keeps a snapshot of the power state that UPower reports over D-Bus. Property changes and a newly
 * registered daemon lead to reload(), which sends two asynchronous GetAll calls that fill one
 * shared Reading. Whichever answer comes last calls finish(), which builds the snapshot and tells
 * the watcher if it differs. m_reading and m_readAgain keep readings from overlapping without
 * losing a change that arrives in between.
 */
#include "upowersource.h"

#include "dbusservices.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QSet>
#include <cmath>

namespace {
const QString mainPath = QStringLiteral("/org/freedesktop/UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
constexpr int callTimeoutMs = 5000;

// Properties whose change can change a reading; the rest (rates, times, update stamps) change
// every few seconds on a real battery and are not worth a new reading.
const QSet<QString> relevantProperties{
    QStringLiteral("OnBattery"), QStringLiteral("Type"),       QStringLiteral("IsPresent"),
    QStringLiteral("Energy"),    QStringLiteral("EnergyFull"), QStringLiteral("Percentage"),
};

QDBusMessage getAll(const QString& path, const QString& interface) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusServices::upower, path,
                                                       DBusServices::properties, "GetAll");
    call << interface;
    return call;
}
} // namespace

// Shared by the two calls of one reading. An optional left empty marks a call that failed, while
// pending counts failures down as well, so an error or timeout still brings the reading to its
// end.
struct UPowerSource::Reading {
    std::optional<bool> onBattery;
    std::optional<QVariantMap> display;
    int pending = 2;
};

UPowerSource::UPowerSource(const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent)
    , m_bus(systemBus) {
    // Subscribed before the first reload(), so a change while that reading is under way is noticed
    // and read afterwards.
    for (const QString& path : {mainPath, displayDevicePath})
        m_bus.connect(DBusServices::upower, path, DBusServices::properties,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged(QDBusMessage)));
    // A restarted daemon starts from scratch: read everything again.
    auto* restarts = new QDBusServiceWatcher(DBusServices::upower, m_bus,
                                             QDBusServiceWatcher::WatchForRegistration, this);
    connect(restarts, &QDBusServiceWatcher::serviceRegistered, this, &UPowerSource::reload);
    reload();
}

UPowerSource::~UPowerSource() = default;

bool UPowerSource::isAvailable(const QDBusConnection& systemBus) {
    if (DBusServices::isPresent(systemBus, DBusServices::upower))
        return true;
    if (!systemBus.isConnected() || !systemBus.interface())
        return false;
    // A service that is not running still counts if the bus can start it, as a call to it then
    // does.
    const QDBusReply<QStringList> activatable = systemBus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(DBusServices::upower);
}

// Holds one callback, and a later call replaces it. The snapshot already held is not announced,
// only later differences.
bool UPowerSource::watch(std::function<void()> changed) {
    m_changed = std::move(changed);
    return true;
}

std::optional<QVariantMap> UPowerSource::describe(const QVariantMap& device) {
    if (device.value(QStringLiteral("Type")).toUInt() != batteryKind)
        return std::nullopt;
    // No battery in the bay.
    const QVariant present = device.value(QStringLiteral("IsPresent"));
    // A missing IsPresent counts as present; only an explicit false rules the battery out.
    if (present.isValid() && !present.toBool())
        return std::nullopt;

    QVariantMap source{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
    // Energies in Wh, as integers in mWh; otherwise the percentage over 100.
    const QVariant energy = device.value(QStringLiteral("Energy"));
    const QVariant energyFull = device.value(QStringLiteral("EnergyFull"));
    const QVariant percentage = device.value(QStringLiteral("Percentage"));
    const qint64 fullMilli = std::llround(energyFull.toDouble() * 1000.0);
    // The full charge must round to at least 1 mWh, so the maximum is not zero: 50.123 Wh gives
    // 50123, but 0.0004 Wh gives 0 and the percentage is used instead.
    if (energy.isValid() && energyFull.isValid() && fullMilli >= 1) {
        source[BatteryMonitor::currentCapacityKey] =
            qint64(std::llround(energy.toDouble() * 1000.0));
        source[BatteryMonitor::maxCapacityKey] = fullMilli;
    } else if (percentage.isValid()) {
        source[BatteryMonitor::currentCapacityKey] = qint64(std::llround(percentage.toDouble()));
        source[BatteryMonitor::maxCapacityKey] = qint64(100);
    }
    // With neither energies nor a percentage, the description carries the type alone.
    return source;
}

void UPowerSource::onPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    // The signal carries an interface name, a map of changed values and a list of invalidated
    // names, in that order.
    if (args.size() < 3)
        return;
    const QString interface = args.at(0).toString();
    if (interface != DBusServices::upower && interface != deviceInterface)
        return;
    const auto changed = qdbus_cast<QVariantMap>(args.at(1));
    const QStringList invalidated = args.at(2).toStringList();
    // Invalidated names come without values, so one of them is enough for a new reading, whichever
    // property it is.
    bool relevant = !invalidated.isEmpty();
    for (auto it = changed.cbegin(); !relevant && it != changed.cend(); ++it)
        relevant = relevantProperties.contains(it.key());
    if (relevant)
        reload();
}

void UPowerSource::reload() {
    // One reading at a time; a change during a reading asks for one more afterwards.
    if (m_reading) {
        // A flag and not a count: five changes during one reading lead to one more reading, since
        // that fetches everything.
        m_readAgain = true;
        return;
    }
    m_reading = true;
    auto reading = std::make_shared<Reading>();
    const auto read = [this, reading](const QString& path, const QString& interface, auto take) {
        auto* call = new QDBusPendingCallWatcher(
            m_bus.asyncCall(getAll(path, interface), callTimeoutMs), this);
        // The watchers are children of this object and it is also the context, so no answer
        // reaches a destroyed source.
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this, reading, take](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    const QDBusPendingReply<QVariantMap> reply = *done;
                    if (!reply.isError())
                        take(*reading, reply.value());
                    // Counted after the answer is stored, and for errors too: finish() runs once,
                    // with both results settled.
                    if (--reading->pending == 0)
                        finish(reading);
                });
    };
    read(mainPath, DBusServices::upower, [](Reading& r, const QVariantMap& properties) {
        r.onBattery = properties.value(QStringLiteral("OnBattery")).toBool();
    });
    read(displayDevicePath, deviceInterface,
         [](Reading& r, const QVariantMap& properties) { r.display = properties; });
}

void UPowerSource::finish(const std::shared_ptr<Reading>& reading) {
    // Cleared before the reload() below, which would otherwise only set m_readAgain and return,
    // and no reading would ever start again.
    m_reading = false;
    // Without both answers the daemon is gone or broken: keep the last reading.
    if (reading->onBattery && reading->display) {
        PowerSourceSnapshot next;
        next.providingType = *reading->onBattery ? BatteryMonitor::batteryPowerValue : acPowerValue;
        // Without a battery the list stays empty, and the snapshot is still a valid one.
        if (auto source = describe(*reading->display))
            next.sources << *source;
        const bool differs = !m_snapshot || m_snapshot->providingType != next.providingType ||
                             m_snapshot->sources != next.sources;
        // Stored before the callback runs, so snapshot() called from inside it gives the new
        // state. The first complete reading counts as different.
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
