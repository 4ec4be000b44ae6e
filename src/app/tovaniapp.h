#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

class AppSettings;
class BatteryMonitor;
class BundleInfo;
class DesktopFileOpener;
class UpdatePreferences;
class UpdaterService;
class LinuxNotifications;
class LinuxPowerAssertions;
class NotificationService;
class PermissionsService;
class SessionController;
class SystemStateMonitor;
class TrayIcon;
class TrayPopups;
class ScheduleService;
class HotKeyService;
class HotKeyPlatform;
class QuestionPrompt;
class PowerSourcePlatform;
class IdleTimeSource;
class PointerPlatform;
class InputAccessPlatform;
class LinuxSystemStateSource;
class RemoteDesktopPortal;
class UInputPointer;
class AppCommands;
class Clock;
class Appearance;
class DesktopPreferences;
class SessionStatus;
class SettingsRouter;
class TaskbarPresence;
class WindowManager;
class WindowPlacementStore;

// The running program: creates the models and services once, wires them, and releases
// everything on the way out.
class TovaniApp : public QObject {
    Q_OBJECT

public:
    // `bundle` is what the program knows about itself; it outlives the app.
    TovaniApp(QDBusConnection sessionBus, QDBusConnection systemBus, const BundleInfo& bundle);
    ~TovaniApp() override;

    // The start-up sequence, once.
    void start();
    // The shutdown sequence: a running session ends silently and every assertion is released.
    void shutdown();
    // Another launch, or the desktop, asked for Tovani.
    void reopen();

    SessionController& session() { return *m_session; }
    WindowManager& windows() { return *m_windows; }
    AppCommands& commands() { return *m_commands; }
    UpdaterService& updater() { return *m_updater; }

    TrayIcon& tray() { return *m_tray; }

private:
    void createWindows();
    void createShell();
    void createTray(const Clock& clock);

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    const BundleInfo& m_bundle;
    AppSettings& m_settings;
    std::unique_ptr<LinuxPowerAssertions> m_power;
    std::unique_ptr<LinuxNotifications> m_notifier;
    std::unique_ptr<PowerSourcePlatform> m_powerSource;
    std::unique_ptr<IdleTimeSource> m_idle;
    std::unique_ptr<RemoteDesktopPortal> m_portal;
    std::unique_ptr<UInputPointer> m_uinput;
    std::unique_ptr<PointerPlatform> m_pointer;
    std::unique_ptr<InputAccessPlatform> m_inputAccess;
    std::unique_ptr<BatteryMonitor> m_battery;
    std::unique_ptr<SystemStateMonitor> m_system;
    std::unique_ptr<LinuxSystemStateSource> m_systemSource;
    std::unique_ptr<PermissionsService> m_permissions;
    std::unique_ptr<NotificationService> m_notifications;
    std::unique_ptr<UpdatePreferences> m_updatePreferences;
    std::unique_ptr<DesktopFileOpener> m_fileOpener;
    std::unique_ptr<UpdaterService> m_updater;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<HotKeyPlatform> m_hotKeyPlatform;
    std::unique_ptr<HotKeyService> m_hotKeys;
    std::unique_ptr<ScheduleService> m_schedule;
    std::unique_ptr<SessionStatus> m_status;
    std::unique_ptr<SettingsRouter> m_router;
    std::unique_ptr<WindowPlacementStore> m_placements;
    std::unique_ptr<TaskbarPresence> m_presence;
    std::unique_ptr<DesktopPreferences> m_desktopPreferences;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<TrayPopups> m_popups;
    std::unique_ptr<TrayIcon> m_tray;
    // Last, so that the windows go before any model they show, and the question before its
    // window.
    std::unique_ptr<WindowManager> m_windows;
    std::unique_ptr<QuestionPrompt> m_prompt;
    bool m_shutDown = false;
};
