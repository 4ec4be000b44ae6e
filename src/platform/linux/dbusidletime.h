#pragma once

#include "idletimesource.h"

#include <QDBusConnection>
#include <optional>

// Idle time from GNOME's compositor (org.gnome.Mutter.IdleMonitor), on X11 and Wayland alike.
class MutterIdleTime final : public IdleTimeSource {
public:
    static inline const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
    static inline const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");

    explicit MutterIdleTime(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // None when the monitor does not answer in time.
    std::optional<double> query();
    double secondsSinceLastInput() override { return query().value_or(0.0); }

private:
    QDBusConnection m_bus;
};

// The coarse last resort: the login session's idle hint, which the desktop sets after its own
// idle delay. Zero while the hint is off.
class LogindIdleTime final : public IdleTimeSource {
public:
    static inline const QString sessionPath =
        QStringLiteral("/org/freedesktop/login1/session/auto");

    explicit LogindIdleTime(const QDBusConnection& bus = QDBusConnection::systemBus());
    std::optional<double> query();
    double secondsSinceLastInput() override { return query().value_or(0.0); }

private:
    QDBusConnection m_bus;
};

namespace DBusIdle {
// Idle queries run on the tick; they wait this long at most for an answer.
constexpr int callTimeoutMs = 250;
} // namespace DBusIdle
