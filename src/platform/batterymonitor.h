#pragma once

#include "powersourceplatform.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>

// Whether there is a battery, whether it powers the computer now, and its charge.
class BatteryMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY hasBatteryChanged)
    Q_PROPERTY(bool isOnBattery READ isOnBattery NOTIFY isOnBatteryChanged)
    Q_PROPERTY(QVariant percentage READ percentageVariant NOTIFY percentageChanged)
    Q_PROPERTY(QString statusDescription READ statusDescription NOTIFY statusDescriptionChanged)

public:
    static inline const QString internalBatteryType = QStringLiteral("InternalBattery");
    static inline const QString batteryPowerValue = QStringLiteral("Battery Power");
    static inline const QString typeKey = QStringLiteral("Type");
    static inline const QString currentCapacityKey = QStringLiteral("Current Capacity");
    static inline const QString maxCapacityKey = QStringLiteral("Max Capacity");

    // How long starts wait for the first reading at most.
    static constexpr int firstReadingWaitMs = 3000;

    // Reads once, then follows the platform's change notifications.
    explicit BatteryMonitor(PowerSourcePlatform& platform, QObject* parent = nullptr);

    bool hasBattery() const { return m_hasBattery; }
    bool isOnBattery() const { return m_isOnBattery; }
    std::optional<int> percentage() const { return m_percentage; }
    QVariant percentageVariant() const {
        return m_percentage ? QVariant(*m_percentage) : QVariant();
    }
    QString statusDescription() const;

    // A refresh has completed since construction.
    bool hasReading() const { return m_hasReading; }
    // Neither has a first reading completed nor has the wait for it run out: the values above
    // say nothing yet, and rules that depend on them should wait for `firstReadingSettled`.
    bool isAwaitingFirstReading() const { return m_awaitingFirstReading; }
    // Ends the wait for the first reading (its timer calls this); values stay unknown until a
    // reading arrives.
    void stopWaitingForFirstReading();

    void refresh();

signals:
    void hasBatteryChanged(bool value);
    void isOnBatteryChanged(bool value);
    void percentageChanged(const QVariant& value);
    void statusDescriptionChanged();
    // At the end of every completed refresh, changed or not.
    void refreshed();
    // Once: the first reading completed, or the wait for it ran out.
    void firstReadingSettled();

private:
    PowerSourcePlatform& m_platform;
    bool m_hasBattery = false;
    bool m_isOnBattery = false;
    std::optional<int> m_percentage;
    bool m_hasReading = false;
    bool m_awaitingFirstReading = true;
    QTimer m_firstReadingWait;
};
