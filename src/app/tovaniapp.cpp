#include "tovaniapp.h"

#include "appsettings.h"
#include "backends.h"
#include "batterymonitor.h"
#include "clock.h"
#include "hotkeyservice.h"
#include "jigglerprompt.h"
#include "notificationservice.h"
#include "permissionsservice.h"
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
    m_backends =
        std::make_unique<Backends>(DesktopSession::fromEnvironment(), m_sessionBus, m_systemBus);
    m_prompt = std::make_unique<MessageBoxPrompt>();

    m_battery = std::make_unique<BatteryMonitor>(m_backends->powerSource());
    m_system = std::make_unique<SystemStateMonitor>();
    m_backends->followSystemState(*m_system);
    m_permissions =
        std::make_unique<PermissionsService>(m_backends->inputAccess(), *m_prompt, clock);
    // A kept consent is restored at start-up: tell the tracker as soon as it is.
    connect(m_backends.get(), &Backends::inputAccessChanged, m_permissions.get(),
            &PermissionsService::refresh);
    m_notifications =
        std::make_unique<NotificationService>(m_settings, m_backends->notifications());
    m_session = std::make_unique<SessionController>(
        SessionDependencies{m_settings, *m_battery, *m_system, *m_permissions, *m_notifications,
                            m_backends->power(), m_backends->pointer(), m_backends->idle(), clock});

    m_hotKeys = std::make_unique<HotKeyService>(m_backends->hotKeys());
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
