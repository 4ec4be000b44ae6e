#pragma once

class AppCommands;
class AutomationAppsModel;
class AppSettings;
class Appearance;
class BatteryMonitor;
class FullScreenHolds;
class HotKeyService;
class IdentityModel;
class LoginItemService;
class NotificationService;
class PermissionsService;
class QuestionPrompt;
class ScheduleRulesModel;
class SessionController;
class SessionStatus;
class SettingsRouter;
class ShortcutRecorder;
class UpdaterService;
class WindowManager;

// The one shared instance of each model and service, as the running program (or a test) made
// them. The windows reach the models only through here; nothing here is ever replaced while a
// window exists.
struct SharedModels {
    AppSettings* settings = nullptr;
    SessionController* session = nullptr;
    SessionStatus* status = nullptr;
    BatteryMonitor* battery = nullptr;
    PermissionsService* permissions = nullptr;
    NotificationService* notifications = nullptr;
    HotKeyService* hotKeys = nullptr;
    SettingsRouter* router = nullptr;
    WindowManager* windows = nullptr;
    Appearance* appearance = nullptr;
    AppCommands* commands = nullptr;
    UpdaterService* updater = nullptr;
    QuestionPrompt* question = nullptr;
    LoginItemService* loginItems = nullptr;
    IdentityModel* identity = nullptr;
    ShortcutRecorder* recorder = nullptr;
    ScheduleRulesModel* scheduleRules = nullptr;
    AutomationAppsModel* automationApps = nullptr;
    FullScreenHolds* fullScreenHolds = nullptr;

    static SharedModels& instance();
};
