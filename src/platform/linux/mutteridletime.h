#pragma once

#include "clock.h"
#include "idlenotificationtracker.h"
#include "idletimesource.h"
#include "trackedidlealarm.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Idle time from GNOME's compositor (org.gnome.Mutter.IdleMonitor), on X11 and Wayland alike.
// Nothing is asked per query: the monitor is read once when it appears (GetIdletime), then its
// watches tell when the user goes idle (an idle watch of one second) and comes back (a
// user-active watch), so the answer is always at hand and never waits on the compositor. The
// same two watches raise the idle alarm at any threshold.
class MutterIdleTime final : public QObject, public IdleTimeSource {
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
    static inline const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
    static inline const QString interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
    static constexpr quint64 idleWatchMs = 1000;

    MutterIdleTime(const QDBusConnection& bus, const Clock& monotonic, QObject* parent = nullptr);

    // None while the monitor is absent or has not answered yet.
    std::optional<double> secondsSinceLastInput() override {
        return m_tracker.secondsAt(m_clock.now());
    }
    // False while the monitor is absent or has not answered yet.
    bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) override;
    TrackedIdleAlarm& alarm() { return m_alarm; }

signals:
    // The monitor answered (its first reading, or a watch fired).
    void updated();

private slots:
    void onWatchFired(uint id);

private:
    void begin();
    void addActiveWatch();
    // The tracker changed: the alarm follows, then whoever listens.
    void trackerChanged();

    QDBusConnection m_bus;
    const Clock& m_clock;
    QDBusServiceWatcher m_watcher;
    IdleNotificationTracker m_tracker{double(idleWatchMs) / 1000.0};
    TrackedIdleAlarm m_alarm{m_tracker, m_clock};
    std::optional<uint> m_idleWatch;
    std::optional<uint> m_activeWatch;
    bool m_addingActiveWatch = false;
    // Watches that fired before the reply that adds them came back.
    QList<uint> m_unclaimedFired;
    // Answers to a monitor that has gone meanwhile are dropped.
    int m_generation = 0;
};
