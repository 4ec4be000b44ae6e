#pragma once

#include "activationtoken.h"
#include "sessionholders.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class AppCommands;
class AppHolds;
class AutomationAppsModel;
class FullScreenHolds;
class MediaHolds;
class AppSettings;
class Appearance;
class Backends;
class BatteryMonitor;
class BundleInfo;
class Clock;
class DBusMenuExporter;
class HotKeyService;
class IdentityModel;
class LoginItemService;
class NotificationService;
class PermissionsService;
class ProcessHolds;
class QuestionPrompt;
class ScheduleRulesModel;
class ScheduleService;
class SessionController;
class SessionStatus;
class SettingsRouter;
class ShortcutRecorder;
class SystemStateMonitor;
class TrayIcon;
class TrayPopups;
class TrayStandIn;
class UpdatePreferences;
class UpdaterService;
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
    struct Launch {
        // Whether "Start a session at launch" may run: not when the command line that started
        // Tovani asks for a session of its own.
        bool launchSession = true;
        // The desktop's token for this launch, for the first window it shows.
        ActivationToken token;
    };
    void start(const Launch& launch);
    // The shutdown sequence: a running session ends silently and every assertion is released.
    void shutdown();
    // Another launch, or the desktop, asked for Tovani.
    void reopen();

    SessionController& session() { return *m_session; }
    SessionHolders& holders() { return *m_holders; }
    ProcessHolds& processHolds() { return *m_processHolds; }
    AppSettings& settings() { return m_settings; }
    WindowManager& windows() { return *m_windows; }
    AppCommands& commands() { return *m_commands; }
    UpdaterService& updater() { return *m_updater; }

    TrayIcon& tray() { return *m_tray; }

private:
    void createWindows();
    void createShell();
    void createTray(const Clock& clock);
    // How the settings say automatic sessions run.
    SessionHolders::Choice automaticChoice() const;

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    const BundleInfo& m_bundle;
    AppSettings& m_settings;
    std::unique_ptr<Backends> m_backends;
    std::unique_ptr<BatteryMonitor> m_battery;
    std::unique_ptr<SystemStateMonitor> m_system;
    std::unique_ptr<PermissionsService> m_permissions;
    std::unique_ptr<NotificationService> m_notifications;
    std::unique_ptr<UpdatePreferences> m_updatePreferences;
    std::unique_ptr<UpdaterService> m_updater;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<HotKeyService> m_hotKeys;
    std::unique_ptr<SessionHolders> m_holders;
    std::unique_ptr<ProcessHolds> m_processHolds;
    std::unique_ptr<AppHolds> m_appHolds;
    std::unique_ptr<MediaHolds> m_mediaHolds;
    std::unique_ptr<FullScreenHolds> m_fullScreenHolds;
    std::unique_ptr<AutomationAppsModel> m_automationApps;
    std::unique_ptr<ScheduleService> m_schedule;
    std::unique_ptr<SessionStatus> m_status;
    std::unique_ptr<SettingsRouter> m_router;
    std::unique_ptr<WindowPlacementStore> m_placements;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<LoginItemService> m_loginItems;
    std::unique_ptr<IdentityModel> m_identity;
    std::unique_ptr<ShortcutRecorder> m_recorder;
    std::unique_ptr<ScheduleRulesModel> m_scheduleRules;
    std::unique_ptr<TrayPopups> m_popups;
    std::unique_ptr<TrayStandIn> m_standIn;
    std::unique_ptr<DBusMenuExporter> m_trayMenu;
    std::unique_ptr<TrayIcon> m_tray;
    // Last, so that the windows go before any model they show, and the question before its
    // window.
    std::unique_ptr<WindowManager> m_windows;
    std::unique_ptr<QuestionPrompt> m_prompt;
    bool m_shutDown = false;
};
