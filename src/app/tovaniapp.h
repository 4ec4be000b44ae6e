#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

class AppSettings;
class Backends;
class BatteryMonitor;
class NotificationService;
class PermissionsService;
class SessionController;
class SystemStateMonitor;
class TrayIcon;
class ScheduleService;
class HotKeyService;
class MessageBoxPrompt;

// The running program: creates the models and services once, wires them, and releases
// everything on the way out.
class TovaniApp : public QObject {
    Q_OBJECT

public:
    TovaniApp(QDBusConnection sessionBus, QDBusConnection systemBus);
    ~TovaniApp() override;

    // The start-up sequence, once.
    void start();
    // The shutdown sequence: a running session ends silently and every assertion is released.
    void shutdown();
    // Another launch, or the desktop, asked for Tovani.
    void reopen();

    SessionController& session() { return *m_session; }

private:
    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    AppSettings& m_settings;
    std::unique_ptr<Backends> m_backends;
    std::unique_ptr<MessageBoxPrompt> m_prompt;
    std::unique_ptr<BatteryMonitor> m_battery;
    std::unique_ptr<SystemStateMonitor> m_system;
    std::unique_ptr<PermissionsService> m_permissions;
    std::unique_ptr<NotificationService> m_notifications;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<HotKeyService> m_hotKeys;
    std::unique_ptr<ScheduleService> m_schedule;
    std::unique_ptr<TrayIcon> m_tray;
    bool m_shutDown = false;
};
