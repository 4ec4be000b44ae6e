#pragma once

#include "powerassertionservice.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QHash>

// Keeps the computer awake through whatever the desktop offers, chosen at the moment of each
// request:
// - system awake: org.freedesktop.PowerManagement (KDE, XFCE), else GNOME's session manager,
//   else a logind "idle" lock (a file descriptor);
// - display awake: org.freedesktop.ScreenSaver, and on X11 also XScreenSaverSuspend;
// - user activity: SimulateUserActivity of the screen savers, and on X11 XResetScreenSaver.
// Everything taken dies with the process: logind locks are file descriptors, D-Bus inhibitors
// are dropped with the connection, and the X server forgets a client's suspension.
// Only idle sleep is ever blocked: never a logind "sleep" lock in block mode, never a handle-*
// lock, never DPMS off.
class LinuxPowerAssertions final : public PowerAssertionPlatform {
public:
    LinuxPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus);
    ~LinuxPowerAssertions() override;

    int createAssertion(const QString& type, int level, const QString& name, quint32& id) override;
    int releaseAssertion(quint32 id) override;
    int declareUserActivity(const QString& name, int type, quint32& id) override;

    // What holds an assertion, for diagnostics and tests.
    enum class Mechanism { logind, powerManagement, gnomeSession, screenSaver, x11Only };
    std::optional<Mechanism> mechanismOf(quint32 id) const;

private:
    struct Held {
        Mechanism mechanism;
        quint32 cookie = 0;
        QDBusUnixFileDescriptor fd;
        bool x11Suspended = false;
    };

    std::optional<Held> holdSystem(const QString& name);
    std::optional<Held> holdDisplay(const QString& name);
    quint32 gnomeSuspendFlags();
    std::optional<quint32> callForCookie(const QDBusConnection& bus, const QString& service,
                                         const QString& path, const QString& interface,
                                         const QString& method, const QVariantList& args);

    QDBusConnection m_session;
    QDBusConnection m_system;
    QHash<quint32, Held> m_held;
    quint32 m_nextId = 1;
    std::optional<quint32> m_gnomeFlags;
};
