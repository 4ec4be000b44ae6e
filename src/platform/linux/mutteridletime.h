#pragma once

#include "clock.h"
#include "idlenotificationtracker.h"
#include "idletimesource.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Idle time from GNOME's compositor (org.gnome.Mutter.IdleMonitor), on X11 and Wayland alike.
// Nothing is asked per query: the monitor is read once when it appears (GetIdletime), then its
// watches tell when the user goes idle (an idle watch of one second) and comes back (a
// user-active watch), so the answer is always at hand and never waits on the compositor.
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

signals:
    // The monitor answered (its first reading, or a watch fired).
    void updated();

private slots:
    void onWatchFired(uint id);

private:
    void begin();
    void addActiveWatch();

    QDBusConnection m_bus;
    const Clock& m_clock;
    QDBusServiceWatcher m_watcher;
    IdleNotificationTracker m_tracker{double(idleWatchMs) / 1000.0};
    std::optional<uint> m_idleWatch;
    std::optional<uint> m_activeWatch;
    bool m_addingActiveWatch = false;
    // Answers to a monitor that has gone meanwhile are dropped.
    int m_generation = 0;
};
