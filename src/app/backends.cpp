/*
 * Picks one implementation of each desktop service from the session kind, the two buses and what
 * the compositor offers, and owns them all. The constructor builds them in order of dependence:
 * the Wayland connection and its two helpers come first, because the power, idle, pointer and
 * input access backends are handed plain pointers to them. followSystemState() is a separate later
 * step that ties the login session to the idle source. The three methods that return functions
 * build nothing themselves; they give the caller a maker to run when it wants a watch.
 */
#include "backends.h"

#include "backgroundportalloginitem.h"
#include "clock.h"
#include "desktopfileopener.h"
#include "desktopwindowactivation.h"
#include "diagnostics.h"
#include "helplinks.h"
#include "layershellpopups.h"
#include "linuxidletime.h"
#include "linuxinputaccess.h"
#include "linuxnotifications.h"
#include "linuxpowerassertions.h"
#include "linuxsystemstatesource.h"
#include "mprisplayers.h"
#include "nullhotkeyplatform.h"
#include "plasmafullscreenwatch.h"
#include "portaldesktoppreferences.h"
#include "portalhotkeyplatform.h"
#include "pulseaudiostreams.h"
#include "remotedesktopportal.h"
#include "sysfspowersource.h"
#include "uinputpointer.h"
#include "upowersource.h"
#include "waylandconnection.h"
#include "waylandidletime.h"
#include "waylandpointer.h"
#include "wlrfullscreenwatch.h"
#include "wlrvirtualpointer.h"
#include "x11connection.h"
#include "x11fullscreenwatch.h"
#include "x11hotkeyplatform.h"
#include "x11pointer.h"
#include "x11taskbarpresence.h"
#include "xdgautostart.h"

#include <QFile>

namespace {
// Never returns null, so hotKeys() can dereference the result without a check.
std::unique_ptr<HotKeyPlatform> hotKeysFor(const DesktopSession& session,
                                           const QDBusConnection& bus) {
    if (session.isX11()) {
        // When open() gives nothing, control leaves the whole if chain and reaches the null
        // platform; the portal is not tried on X11.
        if (auto x11 = X11HotKeyPlatform::open())
            return x11;
    } else if (session.isWayland() && bus.isConnected()) {
        return std::make_unique<PortalHotKeyPlatform>(bus);
    }
    return std::make_unique<NullHotKeyPlatform>();
}

// The autostart item keeps a reference to `opener`, which must outlive it: m_fileOpener is
// declared before m_loginItems, so it is destroyed after it.
std::unique_ptr<LoginItemPlatform> loginItemsFor(const QDBusConnection& bus, FileOpener& opener) {
    // Inside a Flatpak sandbox the autostart folder is out of reach; the portal writes it.
    if (QFile::exists(QStringLiteral("/.flatpak-info")))
        return std::make_unique<BackgroundPortalLoginItem>(
            BackgroundPortalLoginItem::portalRequest(bus));
    return std::make_unique<XdgAutostart>(XdgAutostart::Environment::current(
        [&opener](const QString& folder) { opener.open(folder); }));
}
} // namespace

// The bus parameters are moved from in the initializer list, so the body must use m_sessionBus and
// m_systemBus.
Backends::Backends(const DesktopSession& session, QDBusConnection sessionBus,
                   QDBusConnection systemBus)
    : m_session(session)
    , m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus)) {
    // Nothing of ours touches an X server outside an X11 session.
    X11Connection::setAllowed(m_session.isX11());
    if (m_session.isWayland()) {
        // A compositor connection of our own, whatever Qt runs on.
        m_wayland = WaylandConnection::open();
        // Without a connection both helpers stay null, as they do outside Wayland, and the
        // backends below are given null pointers for them.
        if (m_wayland) {
            // Only a compositor that is gone is passed on as the end of the session. A connection
            // closed over an error is just logged.
            connect(m_wayland.get(), &WaylandConnection::disconnected, this, [this] {
                if (m_wayland->compositorGone())
                    emit compositorGone();
                else
                    Diagnostics::log(QStringLiteral("wayland: the compositor closed our "
                                                    "connection over an error"));
            });
            m_waylandIdle =
                std::make_unique<WaylandIdleTime>(*m_wayland, MonotonicClock::instance());
            m_virtualPointer = std::make_unique<WlrVirtualPointer>(*m_wayland);
        }
    }

    // The pointer nudger's virtual pointer also holds the display where nothing else can.
    m_power = std::make_unique<LinuxPowerAssertions>(m_sessionBus, m_systemBus, m_waylandIdle.get(),
                                                     m_virtualPointer.get());
    m_notifications = std::make_unique<LinuxNotifications>(m_sessionBus);
    // UPower where it runs (or can be started), else the kernel's power-supply folder.
    if (UPowerSource::isAvailable(m_systemBus))
        m_powerSource = std::make_unique<UPowerSource>(m_systemBus);
    else
        m_powerSource = std::make_unique<SysfsPowerSource>();
    m_idle =
        std::make_unique<LinuxIdleTime>(m_session, m_sessionBus, m_systemBus, m_waylandIdle.get());
    // The else branch also serves a session that is neither X11 nor Wayland.
    if (m_session.isX11()) {
        m_pointer = std::make_unique<X11Pointer>();
    } else {
        m_portal = std::make_unique<RemoteDesktopPortal>(RemoteDesktopPortal::defaultTokenFile(),
                                                         m_sessionBus);
        // Passes the portal's signal straight on as this object's own. On X11 there is no portal,
        // so this source of the signal is absent.
        connect(m_portal.get(), &RemoteDesktopPortal::stateChanged, this,
                &Backends::inputAccessChanged);
        m_uinput = std::make_unique<UInputPointer>();
        // The pointer takes references to the portal and the uinput device, so both are members
        // declared before it and outlive it.
        m_pointer = std::make_unique<WaylandPointer>(m_virtualPointer.get(), *m_portal, *m_uinput);
    }
    m_inputAccess = std::make_unique<LinuxInputAccess>(
        m_session, m_portal.get(), HelpLinks::inputAccess(), m_sessionBus, m_virtualPointer.get());
    m_hotKeys = hotKeysFor(m_session, m_sessionBus);
    m_desktopPreferences = std::make_unique<PortalDesktopPreferences>(m_sessionBus);
    m_fileOpener = std::make_unique<DesktopFileOpener>(m_sessionBus);
    m_loginItems = loginItemsFor(m_sessionBus, *m_fileOpener);
    m_windowActivation = std::make_unique<DesktopWindowActivation>();
    m_taskbarPresence = X11TaskbarPresence::createIfAvailable();
    if (!m_taskbarPresence)
        m_taskbarPresence = std::make_unique<NoTaskbarPresence>();
    m_popupSurfaces = LayerShellPopups::createForPlatform();
    // Comes last because it reads the backends chosen above.
    logChoices();
}

// Defined here, where the backend types are complete, as unique_ptr needs to delete them. Members
// go in reverse order of declaration, so the users of m_wayland are destroyed before it.
Backends::~Backends() = default;

PopupSurfaces* Backends::popupSurfaces() const {
    return m_popupSurfaces.get();
}

// A second call replaces the earlier source, and its connection goes with it.
void Backends::followSystemState(SystemStateMonitor& monitor) {
    m_systemState = std::make_unique<LinuxSystemStateSource>(monitor, m_systemBus, m_sessionBus);
    // The idle hint is the login session's: follow it once the session is known.
    connect(m_systemState.get(), &LinuxSystemStateSource::sessionReady, m_idle.get(),
            [this](const QString& path) { m_idle->logind().follow(path); });
}

// The names are written out by hand, so a change to the choices in the constructor must be
// repeated here. Example: a Wayland session whose compositor can't be reached logs
// compositor=[unreachable], pointer=portal,uinput, idle=mutter,logind and
// activity=screensaver-dbus.
void Backends::logChoices() const {
    QStringList pointer;
    QStringList idle;
    QString activity = QStringLiteral("screensaver-dbus");
    if (m_session.isX11()) {
        pointer << QStringLiteral("xtest");
        idle << QStringLiteral("x11");
        activity += QStringLiteral(",x11");
    }
    idle << QStringLiteral("mutter");
    if (m_session.isWayland()) {
        if (m_virtualPointer && m_virtualPointer->isAvailable())
            pointer << QStringLiteral("wlr-virtual-pointer");
        pointer << QStringLiteral("portal") << QStringLiteral("uinput");
        if (m_waylandIdle && m_waylandIdle->canTell())
            idle << QStringLiteral("wayland");
        if (m_virtualPointer && m_virtualPointer->isAvailable())
            activity += QStringLiteral(",wlr-virtual-pointer");
        else if (m_waylandIdle && m_waylandIdle->canSimulateActivity())
            activity += QStringLiteral(",kde-idle");
    }
    idle << QStringLiteral("logind");
    // The concrete type shows how hotKeysFor() ended, so an X11 session where open() failed is
    // logged as "none".
    const QString hotKey = dynamic_cast<X11HotKeyPlatform*>(m_hotKeys.get())      ? "x11"
                           : dynamic_cast<PortalHotKeyPlatform*>(m_hotKeys.get()) ? "portal"
                                                                                  : "none";
    const QString compositor = !m_session.isWayland() ? QStringLiteral("-")
                               : m_wayland            ? m_wayland->offered().join(u',')
                                                      : QStringLiteral("unreachable");
    // Where the tray's popups go: Qt places them, a layer shell's corner, or nowhere told.
    const QString popups = !m_popupSurfaces ? QStringLiteral("placed")
                           : m_popupSurfaces->placement() == PopupSurfaces::Placement::atCorner
                               ? QStringLiteral("layer-shell")
                               : QStringLiteral("fixed-size");
    // One arg() call fills all the places at once, so a percent sign inside a value, such as the
    // evidence text, is not taken for a placeholder.
    Diagnostics::log(QStringLiteral("backends: session=%1 (%2) compositor=[%3] pointer=%4 "
                                    "idle=%5 activity=%6 hotkey=%7 popups=%8")
                         .arg(m_session.name(), m_session.evidence(), compositor,
                              pointer.isEmpty() ? QStringLiteral("none") : pointer.join(u','),
                              idle.join(u','), activity, hotKey, popups));
}

// An empty result must be tested for before use: calling an empty std::function throws.
std::function<std::unique_ptr<PlaybackWatch>()> Backends::mediaPlayers() const {
    if (!m_sessionBus.isConnected())
        return {};
    // The bus is captured by copy, so this maker does not depend on the life of this object.
    return [bus = m_sessionBus] { return std::make_unique<MprisPlayers>(bus); };
}

std::function<std::unique_ptr<PlaybackWatch>()> Backends::soundStreams() const {
    return [] { return std::make_unique<PulseAudioStreams>(); };
}

// The order decides when a compositor offers both protocols: the wlr one wins.
std::function<std::unique_ptr<FullScreenWatch>()> Backends::fullScreenWatch() const {
    if (m_session.isX11())
        return [] { return std::make_unique<X11FullScreenWatch>(); };
    // X11's view under Xwayland would see only the X11 windows: on Wayland only the
    // compositor can tell, where it lets programs see other windows' states (not GNOME).
    if (m_wayland &&
        m_wayland->offered().contains(QStringLiteral("zwlr_foreign_toplevel_manager_v1")))
        return
            [wayland = m_wayland.get()] { return std::make_unique<WlrFullScreenWatch>(*wayland); };
    // KWin offers its window list only to the programs its desktop entries let have it.
    if (m_wayland &&
        m_wayland->offered().contains(QStringLiteral("org_kde_plasma_window_management")))
        return [wayland = m_wayland.get()] {
            // The watch, like the wlr one above, refers to the connection owned here, so neither
            // the maker nor its watches may be used after this object is gone.
            return std::make_unique<PlasmaFullScreenWatch>(*wayland);
        };
    // Reached with no compositor connection, or with one that offers neither protocol.
    return {};
}

// Defined here because turning LinuxIdleTime into its base needs the full type, which the header
// only declares.
IdleTimeSource& Backends::idle() {
    return *m_idle;
}
