#pragma once

#include "batterymonitor.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QDBusMessage;

// Power sources as UPower on the system bus reports them: whether the computer runs on battery,
// and the combined charge of all its batteries from UPower's display device (a laptop with two
// batteries has one charge, not two). Readings are fetched asynchronously and kept; snapshot()
// answers from that copy (none until the first reading is in) and the change callback runs on
// the main thread whenever a new reading differs from the last.
class UPowerSource : public QObject, public PowerSourcePlatform {
    Q_OBJECT

public:
    // org.freedesktop.UPower.Device "Type" of a battery.
    static constexpr uint batteryKind = 2;
    static inline const QString acPowerValue = QStringLiteral("AC Power");
    static inline const QString displayDevicePath =
        QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");

    explicit UPowerSource(const QDBusConnection& systemBus, QObject* parent = nullptr);

    // UPower runs on the bus, or the bus can start it. Asked once, at start-up.
    static bool isAvailable(const QDBusConnection& systemBus);
    ~UPowerSource() override;

    std::optional<PowerSourceSnapshot> snapshot() override { return m_snapshot; }
    bool watch(std::function<void()> changed) override;

    // The power-source description of UPower's display device, or none when it stands for no
    // battery (a desktop computer, a UPS, an empty bay).
    static std::optional<QVariantMap> describe(const QVariantMap& device);

signals:
    // A reading finished (changed or not).
    void readingFinished();

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void reload();

private:
    struct Reading;
    void finish(const std::shared_ptr<Reading>& reading);

    QDBusConnection m_bus;
    std::optional<PowerSourceSnapshot> m_snapshot;
    std::function<void()> m_changed;
    bool m_reading = false;
    bool m_readAgain = false;
};
