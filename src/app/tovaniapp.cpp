#include "tovaniapp.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "interimplatforms.h"
#include "linuxnotifications.h"
#include "linuxpowerassertions.h"
#include "linuxpowersource.h"
#include "linuxsystemstatesource.h"
#include "messageboxprompt.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "hotkeyplatforms.h"
#include "hotkeyservice.h"
#include "scheduleservice.h"
#include "sessioncontroller.h"
#include "systemstatemonitor.h"
#include "trayicon.h"

#include <QApplication>
#include <QTimer>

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
    m_idle = std::make_unique<NoIdleTime>();
    m_pointer = std::make_unique<NoPointer>();
    m_inputAccess = std::make_unique<NoInputAccess>();
    m_prompt = std::make_unique<MessageBoxPrompt>();

    m_battery = std::make_unique<BatteryMonitor>(*m_powerSource);
    m_system = std::make_unique<SystemStateMonitor>();
    m_systemSource = std::make_unique<LinuxSystemStateSource>(*m_system, m_systemBus, m_sessionBus);
    m_permissions = std::make_unique<PermissionsService>(*m_inputAccess, *m_prompt, clock);
    connect(qApp, &QGuiApplication::applicationStateChanged, m_permissions.get(),
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    m_permissions->applicationActivated();
            });
    m_notifications = std::make_unique<NotificationService>(m_settings, *m_notifier);
    m_session = std::make_unique<SessionController>(
        SessionDependencies{m_settings, *m_battery, *m_system, *m_permissions, *m_notifications,
                            *m_power, *m_pointer, *m_idle, clock});

    m_hotKeyPlatform = createHotKeyPlatform();
    m_hotKeys = std::make_unique<HotKeyService>(*m_hotKeyPlatform);
    m_hotKeys->onTrigger = [this] { m_session->toggle(Session::StartTrigger::hotKey); };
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
