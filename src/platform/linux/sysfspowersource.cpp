#include "sysfspowersource.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <tuple>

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

// One battery's charge: now over full, in µWh (energy_*), µAh (charge_*) or percent
// (capacity), whichever the driver offers first.
struct Charge {
    enum class Unit { energy, charge, percent } unit;
    qint64 now;
    qint64 full;
};

std::optional<Charge> readCharge(const QDir& supply) {
    for (const auto& [unit, now, full] :
         {std::tuple(Charge::Unit::energy, "energy_now", "energy_full"),
          std::tuple(Charge::Unit::charge, "charge_now", "charge_full")}) {
        const auto current = integerAttribute(supply, now);
        const auto maximum = integerAttribute(supply, full);
        if (current && maximum && *maximum >= 1)
            return Charge{unit, *current, *maximum};
    }
    if (const auto capacity = integerAttribute(supply, "capacity"))
        return Charge{Charge::Unit::percent, *capacity, 100};
    return std::nullopt;
}

// The batteries of a computer as one: the sum of what they hold over the sum of what they can
// hold, as UPower does. Charges in different units cannot be added; each then counts as its
// fraction (a plain average).
QVariantMap combinedBattery(const QList<Charge>& charges) {
    QVariantMap source{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
    if (charges.isEmpty())
        return source;
    const bool oneUnit = std::all_of(charges.begin(), charges.end(), [&](const Charge& c) {
        return c.unit == charges.first().unit;
    });
    constexpr qint64 fractionScale = 1'000'000;
    qint64 now = 0;
    qint64 full = 0;
    for (const Charge& c : charges) {
        now += oneUnit ? c.now : c.now * fractionScale / c.full;
        full += oneUnit ? c.full : fractionScale;
    }
    source[BatteryMonitor::currentCapacityKey] = now;
    source[BatteryMonitor::maxCapacityKey] = full;
    return source;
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
    int batteries = 0;
    QList<Charge> charges;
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
            ++batteries;
            if (const auto charge = readCharge(supply))
                charges << *charge;
            discharging |= attribute(supply, "status").value_or(QByteArray()) == "Discharging";
        } else if (isLinePower(*type)) {
            ++linePowerSupplies;
            linePowerOnline |= integerAttribute(supply, "online").value_or(0) == 1;
        }
    }
    if (batteries > 0)
        snapshot.sources << combinedBattery(charges);
    // On battery only when there is one. Without any line-power entry to ask, the batteries'
    // own status tells.
    const bool onBattery =
        batteries > 0 && (linePowerSupplies > 0 ? !linePowerOnline : discharging);
    snapshot.providingType =
        onBattery ? BatteryMonitor::batteryPowerValue : QStringLiteral("AC Power");
    return snapshot;
}
