/*
 * Turns the platform's power source snapshots into battery state and tells only what changed. The
 * constructor reads once, starts the first-reading timer if that gave nothing, then subscribes;
 * each notification queues another refresh. A completed refresh or the timer, whichever comes
 * first, ends the wait for the first reading.
 */
#include "batterymonitor.h"

#include <QPointer>
#include <cmath>
#include <limits>

namespace {
// Accepts integer types only, so text or a fraction counts as no value instead of being converted.
std::optional<qint64> integerValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}
} // namespace

BatteryMonitor::BatteryMonitor(PowerSourcePlatform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform) {
    m_firstReadingWait.setSingleShot(true);
    m_firstReadingWait.setInterval(firstReadingWaitMs);
    connect(&m_firstReadingWait, &QTimer::timeout, this,
            &BatteryMonitor::stopWaitingForFirstReading);
    refresh();
    // The refresh above may already have settled the first reading; the timer then has nothing to
    // wait for.
    if (m_awaitingFirstReading)
        m_firstReadingWait.start();
    // The QPointer turns a notification after the monitor's end into a no-op. Queuing runs the
    // refresh from the event loop, not inside the platform's callback.
    QPointer<BatteryMonitor> self(this);
    m_platform.watch([self] {
        if (self)
            QMetaObject::invokeMethod(self, &BatteryMonitor::refresh, Qt::QueuedConnection);
    });
}

void BatteryMonitor::refresh() {
    const auto snapshot = m_platform.snapshot();
    // No snapshot is not the same as no battery: the last values stay, and so does the wait for a
    // first reading.
    if (!snapshot)
        return;

    bool foundBattery = false;
    std::optional<int> newPercentage;
    for (const QVariantMap& source : snapshot->sources) {
        const QVariant type = source.value(typeKey);
        if (type.typeId() != QMetaType::QString || type.toString() != internalBatteryType)
            continue;
        foundBattery = true;
        const auto current = integerValue(source.value(currentCapacityKey));
        const auto maximum = integerValue(source.value(maxCapacityKey));
        // The battery still counts as present, only its charge is unknown. Requiring a maximum of
        // at least 1 also rules out dividing by zero.
        if (!current || !maximum || *maximum < 1)
            continue;
        // For example, 2 of 3 gives 66.67, rounded to 67.
        const double percent =
            std::round(static_cast<double>(*current) / static_cast<double>(*maximum) * 100.0);
        // A reading too far off to be a percentage cannot be stored as one; it is unusable.
        if (!(percent >= std::numeric_limits<int>::min() &&
              percent <= std::numeric_limits<int>::max()))
            continue;
        newPercentage = static_cast<int>(percent);
    }
    const bool onBattery = snapshot->providingType == batteryPowerValue;

    bool describedChanged = false;
    if (foundBattery != m_hasBattery) {
        m_hasBattery = foundBattery;
        emit hasBatteryChanged(m_hasBattery);
        describedChanged = true;
    }
    if (onBattery != m_isOnBattery) {
        m_isOnBattery = onBattery;
        emit isOnBatteryChanged(m_isOnBattery);
        describedChanged = true;
    }
    if (newPercentage != m_percentage) {
        m_percentage = newPercentage;
        emit percentageChanged(percentageVariant());
        describedChanged = true;
    }
    // One signal covers all the changes above, since the description is built from all three
    // values.
    if (describedChanged)
        emit statusDescriptionChanged();
    m_hasReading = true;
    emit refreshed();
    stopWaitingForFirstReading();
}

QString BatteryMonitor::statusDescription() const {
    if (!m_hasBattery)
        return tr("No battery — always on power adapter");
    //: The battery's charge in percent.
    const QString level = m_percentage ? tr("%1%").arg(*m_percentage) : tr("Unknown level");
    return level + QStringLiteral(" · ") +
           (m_isOnBattery ? tr("On battery") : tr("On power adapter"));
}

// Reached from both the timer and every refresh; the flag lets only the first call emit.
void BatteryMonitor::stopWaitingForFirstReading() {
    if (!m_awaitingFirstReading)
        return;
    m_awaitingFirstReading = false;
    m_firstReadingWait.stop();
    emit firstReadingSettled();
}
