#include "sysfspowersource.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The attribute files are tiny; anything longer is not one of them.
constexpr qint64 maxAttributeBytes = 256;

std::optional<QByteArray> attribute(const QDir& supply, const char* name) {
    QFile file(supply.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(maxAttributeBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return text.trimmed();
}

std::optional<qint64> integerAttribute(const QDir& supply, const char* name) {
    const auto text = attribute(supply, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// energy_* (µWh) or charge_* (µAh), whichever pair is complete, else the percentage.
void addCapacities(const QDir& supply, QVariantMap& source) {
    for (const auto& [now, full] :
         {std::pair("energy_now", "energy_full"), std::pair("charge_now", "charge_full")}) {
        const auto current = integerAttribute(supply, now);
        const auto maximum = integerAttribute(supply, full);
        if (current && maximum && *maximum >= 1) {
            source[BatteryMonitor::currentCapacityKey] = *current;
            source[BatteryMonitor::maxCapacityKey] = *maximum;
            return;
        }
    }
    if (const auto capacity = integerAttribute(supply, "capacity")) {
        source[BatteryMonitor::currentCapacityKey] = *capacity;
        source[BatteryMonitor::maxCapacityKey] = qint64(100);
    }
}

bool isLinePower(const QByteArray& type) {
    // USB-C and USB chargers of the computer itself count like the mains adapter.
    return type == "Mains" || type.startsWith("USB");
}
} // namespace

SysfsPowerSource::SysfsPowerSource(const QString& root, QObject* parent)
    : QObject(parent)
    , m_root(root) {
    connect(&m_reading, &QFutureWatcher<PowerSourceSnapshot>::finished, this,
            &SysfsPowerSource::takeReading);
    m_poll.setInterval(pollIntervalMs);
    m_poll.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_poll, &QTimer::timeout, this, &SysfsPowerSource::readNow);
    m_poll.start();
    readNow();
}

SysfsPowerSource::~SysfsPowerSource() = default;

bool SysfsPowerSource::watch(std::function<void()> changed) {
    m_changed = std::move(changed);
    return true;
}

void SysfsPowerSource::readNow() {
    if (m_reading.isRunning())
        return;
    m_reading.setFuture(QtConcurrent::run(&SysfsPowerSource::read, m_root));
}

void SysfsPowerSource::takeReading() {
    const PowerSourceSnapshot next = m_reading.result();
    const bool differs = !m_snapshot || m_snapshot->providingType != next.providingType ||
                         m_snapshot->sources != next.sources;
    m_snapshot = next;
    if (differs && m_changed)
        m_changed();
    emit readingFinished();
}

PowerSourceSnapshot SysfsPowerSource::read(const QString& root) {
    PowerSourceSnapshot snapshot;
    int linePowerSupplies = 0;
    bool linePowerOnline = false;
    bool discharging = false;
    const QDir folder(root);
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const QDir supply(folder.filePath(name));
        const auto type = attribute(supply, "type");
        if (!type)
            continue;
        // Batteries of peripherals (mice, keyboards, game pads) have device scope.
        if (attribute(supply, "scope").value_or(QByteArray()) == "Device")
            continue;
        if (*type == "Battery") {
            if (integerAttribute(supply, "present").value_or(1) == 0)
                continue;
            QVariantMap source{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
            addCapacities(supply, source);
            snapshot.sources << source;
            discharging |= attribute(supply, "status").value_or(QByteArray()) == "Discharging";
        } else if (isLinePower(*type)) {
            ++linePowerSupplies;
            linePowerOnline |= integerAttribute(supply, "online").value_or(0) == 1;
        }
    }
    // On battery only when there is one. Without any line-power entry to ask, the battery's
    // own status tells.
    const bool onBattery =
        !snapshot.sources.isEmpty() && (linePowerSupplies > 0 ? !linePowerOnline : discharging);
    snapshot.providingType =
        onBattery ? BatteryMonitor::batteryPowerValue : QStringLiteral("AC Power");
    return snapshot;
}
