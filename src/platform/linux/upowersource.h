#pragma once

#include "batterymonitor.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <memory>

class QDBusMessage;

// Power sources as UPower on the system bus reports them. Readings are fetched asynchronously
// and kept; snapshot() answers from that copy (none until the first reading is in) and the
// change callback runs on the main thread whenever a new reading differs from the last.
class UPowerSource : public QObject, public PowerSourcePlatform {
    Q_OBJECT

public:
    // org.freedesktop.UPower.Device "Type" of a battery.
    static constexpr uint batteryKind = 2;
    static inline const QString acPowerValue = QStringLiteral("AC Power");

    explicit UPowerSource(const QDBusConnection& systemBus, QObject* parent = nullptr);
    ~UPowerSource() override;

    std::optional<PowerSourceSnapshot> snapshot() override { return m_snapshot; }
    bool watch(std::function<void()> changed) override;

    // The power-source description of one UPower device, or none when the device is not a
    // battery that powers the computer (mice, keyboards, UPS units, line power).
    static std::optional<QVariantMap> describe(const QVariantMap& device);

signals:
    // A reading finished (changed or not).
    void readingFinished();

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void onDevicesChanged();
    void reload();

private:
    struct Reading;
    void readDevices(const std::shared_ptr<Reading>& reading, const QList<QString>& paths);
    void finish(const std::shared_ptr<Reading>& reading);
    void watchDevices(const QSet<QString>& paths);

    QDBusConnection m_bus;
    std::optional<PowerSourceSnapshot> m_snapshot;
    std::function<void()> m_changed;
    bool m_reading = false;
    bool m_readAgain = false;
    QSet<QString> m_watchedDevices;
};
