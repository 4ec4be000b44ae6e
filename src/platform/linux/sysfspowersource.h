#pragma once

#include "batterymonitor.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

// Power sources read from the kernel's power-supply class, for systems without UPower. The
// files are read on a worker thread (some drivers answer slowly) and the result is handed to
// the main thread; the folder is polled, since the kernel offers no change notification here.
class SysfsPowerSource : public QObject, public PowerSourcePlatform {
    Q_OBJECT

public:
    static inline const QString defaultRoot = QStringLiteral("/sys/class/power_supply");
    static constexpr int pollIntervalMs = 10000;

    explicit SysfsPowerSource(const QString& root = defaultRoot, QObject* parent = nullptr);
    ~SysfsPowerSource() override;

    // None until the first reading has arrived.
    std::optional<PowerSourceSnapshot> snapshot() override { return m_snapshot; }
    bool watch(std::function<void()> changed) override;

    // Starts a reading unless one is under way.
    void readNow();
    // The reading itself; blocks on the files.
    static PowerSourceSnapshot read(const QString& root);

signals:
    // A reading arrived (changed or not).
    void readingFinished();

private:
    void takeReading();

    QString m_root;
    std::optional<PowerSourceSnapshot> m_snapshot;
    std::function<void()> m_changed;
    QFutureWatcher<PowerSourceSnapshot> m_reading;
    QTimer m_poll;
};
