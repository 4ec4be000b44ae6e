#pragma once

#include "desktopsession.h"
#include "logindidletime.h"
#include "mutteridletime.h"
#include "x11idletime.h"

#include <QObject>
#include <array>
#include <utility>

// The idle time on this desktop, from the first source that can tell at the moment of the
// query: the X server in an X11 session; GNOME's idle monitor while it is on the bus; the
// compositor's idle protocol on Wayland (given, when this program has a connection of its own
// to the compositor); else logind's idle hint. Where none can tell the idle time is unknown,
// which the diagnostics log says once. No query waits on a service.
class LinuxIdleTime final : public QObject, public IdleTimeSource {
    Q_OBJECT

public:
    enum class Backend { none, x11, mutter, wayland, logind };
    Q_ENUM(Backend)

    LinuxIdleTime(const DesktopSession& session, const QDBusConnection& sessionBus,
                  const QDBusConnection& systemBus, IdleTimeSource* wayland = nullptr,
                  const Clock& monotonic = MonotonicClock::instance(), QObject* parent = nullptr);

    std::optional<double> secondsSinceLastInput() override;
    // From the first source that raises alarms: the X server's in an X11 session, else GNOME's
    // monitor, else the compositor's idle protocol. False where none does: the engine polls.
    bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) override;
    // The source that answered the last query.
    Backend lastBackend() const { return m_lastBackend; }

    MutterIdleTime& mutter() { return m_mutter; }
    // Follows the login session once it is known.
    LogindIdleTime& logind() { return m_logind; }

private:
    // The sources in the order they are asked; null where the session rules one out.
    std::array<std::pair<IdleTimeSource*, Backend>, 4> sources();

    DesktopSession m_session;
    X11IdleTime m_x11;
    MutterIdleTime m_mutter;
    IdleTimeSource* m_wayland;
    LogindIdleTime m_logind;
    Backend m_lastBackend = Backend::none;
    bool m_loggedUnknown = false;
};
