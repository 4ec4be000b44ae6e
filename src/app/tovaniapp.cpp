#include "tovaniapp.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "hotkeyplatforms.h"
#include "hotkeyservice.h"
#include "jigglerprompt.h"
#include "linuxidletime.h"
#include "linuxinputaccess.h"
#include "linuxnotifications.h"
#include "linuxpowerassertions.h"
#include "linuxpowersource.h"
#include "linuxsystemstatesource.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "remotedesktopportal.h"
#include "scheduleservice.h"
#include "sessioncontroller.h"
#include "systemstatemonitor.h"
#include "trayicon.h"
#include "uinputpointer.h"
#include "waylandpointer.h"
#include "x11connection.h"
#include "x11pointer.h"

#include <QApplication>
#include <QTimer>

namespace {
// What the desktop asks when Tovani wants to move the pointer on Wayland.
const QUrl inputAccessHelp(QStringLiteral("https://flatpak.github.io/xdg-desktop-portal/docs/"
                                          "doc-org.freedesktop.portal.RemoteDesktop.html"));
} // namespace

TovaniApp::TovaniApp(QDBusConnection sessionBus, QDBusConnection systemBus)
    : m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
    , m_settings(AppSettings::shared()) {}

TovaniApp::~TovaniApp() {
    shutdown();
}

void TovaniApp::start() {
    const Clock& clock = SystemClock::instance();
    m_power = std::make_unique<LinuxPowerAssertions>(m_sessionBus, m_systemBus);
    m_notifier = std::make_unique<LinuxNotifications>(m_sessionBus);
    m_powerSource = LinuxPowerSource::create(m_systemBus);
    m_idle = std::make_unique<LinuxIdleTime>(m_sessionBus, m_systemBus);
    if (X11Connection::isAllowed()) {
        m_pointer = std::make_unique<X11Pointer>();
    } else {
        m_portal = std::make_unique<RemoteDesktopPortal>();
        m_uinput = std::make_unique<UInputPointer>();
        m_pointer = std::make_unique<WaylandPointer>(*m_portal, *m_uinput);
    }
    m_inputAccess =
        std::make_unique<LinuxInputAccess>(m_portal.get(), inputAccessHelp, m_sessionBus);
    m_prompt = std::make_unique<MessageBoxPrompt>();

    m_battery = std::make_unique<BatteryMonitor>(*m_powerSource);
    m_system = std::make_unique<SystemStateMonitor>();
    m_systemSource = std::make_unique<LinuxSystemStateSource>(*m_system, m_systemBus, m_sessionBus);
    m_permissions = std::make_unique<PermissionsService>(*m_inputAccess, *m_prompt, clock);
    if (m_portal) {
        // A kept consent is restored at start-up: tell the tracker as soon as it is.
        connect(m_portal.get(), &RemoteDesktopPortal::stateChanged, m_permissions.get(),
                &PermissionsService::refresh);
    }
    m_notifications = std::make_unique<NotificationService>(m_settings, *m_notifier);
    m_session = std::make_unique<SessionController>(
        SessionDependencies{m_settings, *m_battery, *m_system, *m_permissions, *m_notifications,
                            *m_power, *m_pointer, *m_idle, clock});

    m_hotKeyPlatform = createHotKeyPlatform();
    m_hotKeys = std::make_unique<HotKeyService>(*m_hotKeyPlatform);
    connect(m_hotKeys.get(), &HotKeyService::triggered, m_session.get(),
            [this] { m_session->toggle(Session::StartTrigger::hotKey); });
    m_hotKeys->follow(m_settings);

    m_schedule = std::make_unique<ScheduleService>(m_settings, *m_session, clock);
    m_schedule->start();
    // On waking, apply a window boundary that passed during sleep at once.
    connect(m_system.get(), &SystemStateMonitor::eventOccurred, m_schedule.get(),
            [this](SystemStateMonitor::Event event) {
                if (event == SystemStateMonitor::Event::didWake)
                    m_schedule->evaluate();
            });

    m_tray = std::make_unique<TrayIcon>(*m_session, m_settings);
    connect(m_tray.get(), &TrayIcon::quitRequested, qApp, &QCoreApplication::quit);

    if (m_settings.activateOnLaunch()) {
        QTimer::singleShot(0, this, [this] { m_session->start(Session::StartTrigger::launch); });
    }
}

void TovaniApp::shutdown() {
    if (m_shutDown || !m_session)
        return;
    m_shutDown = true;
    m_session->shutdown();
}

void TovaniApp::reopen() {
    // There is no window to bring forward yet; the tray icon is the whole presence.
}
