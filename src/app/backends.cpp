#include "backends.h"

#include "diagnostics.h"
#include "helplinks.h"
#include "linuxidletime.h"
#include "linuxinputaccess.h"
#include "linuxnotifications.h"
#include "linuxpowerassertions.h"
#include "linuxpowersource.h"
#include "linuxsystemstatesource.h"
#include "nullhotkeyplatform.h"
#include "portalhotkeyplatform.h"
#include "remotedesktopportal.h"
#include "uinputpointer.h"
#include "waylandpointer.h"
#include "x11connection.h"
#include "x11hotkeyplatform.h"
#include "x11pointer.h"

namespace {
std::unique_ptr<HotKeyPlatform> hotKeysFor(const DesktopSession& session,
                                           const QDBusConnection& bus) {
    if (session.isX11()) {
        if (auto x11 = X11HotKeyPlatform::open())
            return x11;
    } else if (session.isWayland() && bus.isConnected()) {
        return std::make_unique<PortalHotKeyPlatform>(bus);
    }
    return std::make_unique<NullHotKeyPlatform>();
}
} // namespace

Backends::Backends(const DesktopSession& session, QDBusConnection sessionBus,
                   QDBusConnection systemBus)
    : m_session(session)
    , m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus)) {
    // Nothing of ours touches an X server outside an X11 session.
    X11Connection::setAllowed(m_session.isX11());

    m_power = std::make_unique<LinuxPowerAssertions>(m_sessionBus, m_systemBus);
    m_notifications = std::make_unique<LinuxNotifications>(m_sessionBus);
    m_powerSource = LinuxPowerSource::create(m_systemBus);
    m_idle = std::make_unique<LinuxIdleTime>(m_session, m_sessionBus, m_systemBus);
    if (m_session.isX11()) {
        m_pointer = std::make_unique<X11Pointer>();
    } else {
        m_portal = std::make_unique<RemoteDesktopPortal>(RemoteDesktopPortal::defaultTokenFile(),
                                                         m_sessionBus);
        connect(m_portal.get(), &RemoteDesktopPortal::stateChanged, this,
                &Backends::inputAccessChanged);
        m_uinput = std::make_unique<UInputPointer>();
        m_pointer = std::make_unique<WaylandPointer>(*m_portal, *m_uinput);
    }
    m_inputAccess = std::make_unique<LinuxInputAccess>(m_session, m_portal.get(),
                                                       HelpLinks::inputAccess(), m_sessionBus);
    m_hotKeys = hotKeysFor(m_session, m_sessionBus);
    logChoices();
}

Backends::~Backends() = default;

void Backends::followSystemState(SystemStateMonitor& monitor) {
    m_systemState = std::make_unique<LinuxSystemStateSource>(monitor, m_systemBus, m_sessionBus);
    // The idle hint is the login session's: follow it once the session is known.
    connect(m_systemState.get(), &LinuxSystemStateSource::sessionReady, m_idle.get(),
            [this](const QString& path) { m_idle->logind().follow(path); });
}

void Backends::logChoices() const {
    const bool x11 = m_session.isX11();
    Diagnostics::log(
        QStringLiteral("session=%1 (%2) pointer=%3 idle=%4 hotkey=%5")
            .arg(m_session.name(), m_session.evidence(),
                 x11 ? QStringLiteral("xtest") : QStringLiteral("portal,uinput"),
                 x11 ? QStringLiteral("x11,mutter,logind") : QStringLiteral("mutter,logind"),
                 dynamic_cast<X11HotKeyPlatform*>(m_hotKeys.get())      ? QStringLiteral("x11")
                 : dynamic_cast<PortalHotKeyPlatform*>(m_hotKeys.get()) ? QStringLiteral("portal")
                                                                        : QStringLiteral("none")));
}

IdleTimeSource& Backends::idle() {
    return *m_idle;
}
