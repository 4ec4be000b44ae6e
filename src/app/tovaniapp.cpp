#include "tovaniapp.h"

#include "appcommands.h"
#include "appearance.h"
#include "appholds.h"
#include "appsettings.h"
#include "automationappsmodel.h"
#include "backends.h"
#include "batterymonitor.h"
#include "clock.h"
#include "dbusmenuexporter.h"
#include "diagnostics.h"
#include "fullscreenholds.h"
#include "hotkeyservice.h"
#include "identitymodel.h"
#include "loginitemservice.h"
#include "mediaholds.h"
#include "notificationservice.h"
#include "permissionsservice.h"
#include "procappwatch.h"
#include "processholds.h"
#include "questionprompt.h"
#include "schedulerulesmodel.h"
#include "scheduleservice.h"
#include "sessioncontroller.h"
#include "sessionstatus.h"
#include "settingsrouter.h"
#include "sharedmodels.h"
#include "shortcutrecorder.h"
#include "statusnotifieritem.h"
#include "systemdappwatch.h"
#include "systemstatemonitor.h"
#include "trayicon.h"
#include "traypopups.h"
#include "traystandin.h"
#include "updatemodule.h"
#include "updatepreferences.h"
#include "updaterservice.h"
#include "windowmanager.h"
#include "windowmoduleloader.h"
#include "windowplacementstore.h"
#include "windowsecondswatch.h"
#include "x11bell.h"
#include "x11connection.h"
#include "xembedtrayicon.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

TovaniApp::TovaniApp(QDBusConnection sessionBus, QDBusConnection systemBus,
                     const BundleInfo& bundle)
    : m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
    , m_bundle(bundle)
    , m_settings(AppSettings::shared()) {}

TovaniApp::~TovaniApp() {
    shutdown();
}

// The start-up sequence, in its order.
void TovaniApp::start(const Launch& launch) {
    const Clock& clock = SystemClock::instance();
    // A settings file that cannot be written is said once, and so is its recovery.
    const auto logStoreProblem = [this](const QString& problem) {
        Diagnostics::log(problem.isEmpty() ? QStringLiteral("settings: saved to %1 again")
                                                 .arg(AppSettings::standardStorePath())
                                           : QStringLiteral("settings: ") + problem);
    };
    if (!m_settings.storeProblem().isEmpty())
        logStoreProblem(m_settings.storeProblem());
    for (const QString& repair : m_settings.loadRepairs())
        Diagnostics::log(QStringLiteral("settings: ") + repair);
    connect(&m_settings, &AppSettings::storeProblemChanged, this, logStoreProblem);
    // 1. The settings (loaded on construction) and the session engine with the monitors and
    // the permission tracker it binds to, over the backends the desktop session calls for.
    m_backends =
        std::make_unique<Backends>(DesktopSession::fromEnvironment(), m_sessionBus, m_systemBus);
    // The session is over: end as a quit does, releasing everything on the way.
    connect(m_backends.get(), &Backends::compositorGone, this, [] {
        Diagnostics::log(QStringLiteral("display: the Wayland compositor went away; quitting"));
        QCoreApplication::exit(0);
    });
    createWindows();
    m_windows->setActivationToken(launch.token);
    m_battery = std::make_unique<BatteryMonitor>(m_backends->powerSource());
    m_system = std::make_unique<SystemStateMonitor>();
    m_backends->followSystemState(*m_system);
    m_permissions =
        std::make_unique<PermissionsService>(m_backends->inputAccess(), *m_prompt, clock);
    // A kept consent is restored at start-up: tell the tracker as soon as it is.
    connect(m_backends.get(), &Backends::inputAccessChanged, m_permissions.get(),
            &PermissionsService::refresh);
    // 2. Notifications.
    m_notifications =
        std::make_unique<NotificationService>(m_settings, m_backends->notifications());
    // 3. Updates start only when the build names a feed and a key; only then is the network
    // module loaded.
    m_updatePreferences = UpdatePreferences::openStandard();
    m_updater = std::make_unique<UpdaterService>(UpdaterDependencies{
        m_bundle, *m_updatePreferences,
        [](const UpdateClientConfig& config) { return UpdateModule::load(config); },
        m_backends->fileOpener(), clock,
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)});
    m_session = std::make_unique<SessionController>(
        SessionDependencies{m_settings, *m_battery, *m_system, *m_permissions, *m_notifications,
                            m_backends->power(), m_backends->pointer(), m_backends->idle(), clock});
    m_hotKeys = std::make_unique<HotKeyService>(m_backends->hotKeys());
    m_holders = std::make_unique<SessionHolders>(*m_session, [this] { return automaticChoice(); });
    // Sessions held while media plays or a window is full screen; the Automation tab shows
    // whether this desktop tells the second, so they come before the shell.
    m_mediaHolds = std::make_unique<MediaHolds>(m_settings, *m_holders, m_backends->mediaPlayers(),
                                                m_backends->soundStreams(), clock);
    m_fullScreenHolds =
        std::make_unique<FullScreenHolds>(m_settings, *m_holders, m_backends->fullScreenWatch());
    createShell();

    // 4. The task-bar presence follows "Hide Dock icon" live.
    m_windows->follow(m_settings);
    // 5. The appearance follows its setting from the start (Appearance subscribes itself).
    // 6., 7. The global shortcut toggles a session; its combination follows the setting.
    connect(m_hotKeys.get(), &HotKeyService::triggered, m_session.get(),
            [this] { m_session->toggle(Session::StartTrigger::hotKey); });
    m_hotKeys->follow(m_settings);

    // 8. The weekly schedule.
    m_schedule = std::make_unique<ScheduleService>(m_settings, *m_holders, clock);
    // Sessions held while processes run, and while the apps of the settings' list run: told
    // by the user's service manager where there is one, else seen among the processes.
    m_processHolds = std::make_unique<ProcessHolds>(*m_holders);
    std::unique_ptr<AppWatch> appWatch;
    if (SystemdAppWatch::isAvailable(m_sessionBus))
        appWatch = std::make_unique<SystemdAppWatch>(m_sessionBus);
    else
        appWatch = std::make_unique<ProcAppWatch>();
    m_appHolds = std::make_unique<AppHolds>(m_settings, *m_holders, std::move(appWatch),
                                            DesktopApps::standardFolders());
    m_schedule->start();
    // On waking, apply a window boundary that passed during sleep at once.
    connect(m_system.get(), &SystemStateMonitor::eventOccurred, m_schedule.get(),
            [this](SystemStateMonitor::Event event) {
                if (event == SystemStateMonitor::Event::didWake)
                    m_schedule->evaluate();
            });

    createTray(clock);

    // 9. The main window on the very first launch, and on every launch while the windows have
    // a task-bar entry.
    if (!m_settings.hasCompletedOnboarding() || !m_settings.hideDockIcon()) {
        m_windows->showMain();
        m_settings.setHasCompletedOnboarding(true);
    }
    // 10. A session at launch, once start-up has finished.
    if (launch.launchSession && m_settings.activateOnLaunch()) {
        QTimer::singleShot(0, this, [this] { m_session->start(Session::StartTrigger::launch); });
    }
}

// The windows, made on demand, and the questions asked in one; before the engine, since its
// permission tracker asks through them.
void TovaniApp::createWindows() {
    m_router = std::make_unique<SettingsRouter>();
    m_placements = std::make_unique<WindowPlacementStore>(WindowPlacementStore::standardPath());
    m_windows =
        std::make_unique<WindowManager>(*m_router, loadWindowModule, m_backends->taskbarPresence(),
                                        *m_placements, &m_backends->windowActivation());
    // Tests see the release without waiting for it.
    bool set = false;
    const int releaseMs = qEnvironmentVariableIntValue("TOVANI_WINDOW_RELEASE_MS", &set);
    if (set && releaseMs >= 0)
        m_windows->setReleaseDelay(std::chrono::milliseconds(releaseMs));
    m_prompt = std::make_unique<QuestionPrompt>(*m_windows);
}

// The shared models the windows show, and the commands of the windows and the tray menu.
void TovaniApp::createShell() {
    m_status = std::make_unique<SessionStatus>(*m_session, m_settings, m_holders.get());
    m_appearance = std::make_unique<Appearance>(m_settings, m_backends->desktopPreferences());

    m_commands = std::make_unique<AppCommands>();
    m_commands->setHandler(AppCommands::settings, [this] { m_windows->showSettings(); });
    m_commands->setHandler(AppCommands::showTovani, [this] { m_windows->showMain(); });
    m_commands->setHandler(AppCommands::startStop,
                           [this] { m_session->toggle(Session::StartTrigger::manual); });
    m_commands->setHandler(AppCommands::pauseResume, [this] { m_session->togglePause(); });
    // exit, not quit: quit asks the windows to close first, and ours only hide.
    m_commands->setHandler(AppCommands::quit, [] { QCoreApplication::exit(0); });
    m_commands->setHandler(AppCommands::checkForUpdates, [this] { m_updater->checkForUpdates(); });
    m_commands->setUpdatesAvailable(m_updater->isAvailable());
    connect(m_updater.get(), &UpdaterService::windowRequested, m_windows.get(),
            [this] { m_windows->show(WindowKind::updates); });
    // The main window and the tray's status window show the session's figures every second
    // while they are on screen.
    connect(m_windows.get(), &WindowManager::windowCreated, this,
            [this](WindowKind kind, QWindow* window) {
                if (kind == WindowKind::main || kind == WindowKind::menuBar)
                    new WindowSecondsWatch(*window, *m_session, window);
            });

    // What the settings window edits besides the settings.
    m_loginItems = std::make_unique<LoginItemService>(m_backends->loginItems());
    m_identity = std::make_unique<IdentityModel>(m_bundle);
    m_recorder = std::make_unique<ShortcutRecorder>(m_settings, *m_hotKeys, X11Bell::ring);
    m_scheduleRules = std::make_unique<ScheduleRulesModel>(m_settings);
    m_automationApps = std::make_unique<AutomationAppsModel>(m_settings);

    SharedModels& shared = SharedModels::instance();
    shared.settings = &m_settings;
    shared.session = m_session.get();
    shared.status = m_status.get();
    shared.battery = m_battery.get();
    shared.permissions = m_permissions.get();
    shared.notifications = m_notifications.get();
    shared.hotKeys = m_hotKeys.get();
    shared.router = m_router.get();
    shared.windows = m_windows.get();
    shared.appearance = m_appearance.get();
    shared.commands = m_commands.get();
    shared.updater = m_updater.get();
    shared.loginItems = m_loginItems.get();
    shared.identity = m_identity.get();
    shared.recorder = m_recorder.get();
    shared.scheduleRules = m_scheduleRules.get();
    shared.automationApps = m_automationApps.get();
    shared.fullScreenHolds = m_fullScreenHolds.get();
    shared.question = m_prompt.get();
}

// The icon in the desktop's tray, its popups, and the main window when no tray shows up.
void TovaniApp::createTray(const Clock& clock) {
    std::unique_ptr<XEmbedTrayIcon> xembed;
    if (X11Connection::isAllowed())
        xembed = XEmbedTrayIcon::createIfAvailable();
    // The context menu for hosts that draw it themselves; the menu window for the others.
    m_trayMenu = std::make_unique<DBusMenuExporter>(*m_commands, m_sessionBus);
    auto item = std::make_unique<StatusNotifierItem>(m_sessionBus);
    if (m_trayMenu->isExported())
        item->setMenuPath(DBusMenuExporter::objectPath);
    m_tray = std::make_unique<TrayIcon>(*m_session, m_settings, std::move(item), std::move(xembed));
    m_popups = std::make_unique<TrayPopups>(*m_windows, m_backends->taskbarPresence(), clock,
                                            m_backends->popupSurfaces());
    m_standIn = std::make_unique<TrayStandIn>(*m_windows);
    connect(m_tray.get(), &TrayIcon::activated, m_popups.get(), &TrayPopups::toggleStatus);
    // What holds the session changes with the holders alone, not with the seconds.
    connect(m_holders.get(), &SessionHolders::changed, m_tray.get(),
            [this] { m_tray->setExplanation(m_status->heldText()); });
    connect(m_tray.get(), &TrayIcon::activationTokenProvided, m_windows.get(),
            [this](const QString& token) {
                m_windows->setActivationToken({{}, token});
            });
    connect(m_tray.get(), &TrayIcon::contextMenuRequested, m_popups.get(), &TrayPopups::showMenu);
    connect(m_tray.get(), &TrayIcon::secondaryActivated, m_session.get(),
            [this] { m_session->toggle(Session::StartTrigger::manual); });
    // Never an invisible program: without a tray the main window stands in for the icon.
    connect(m_tray.get(), &TrayIcon::noTray, this, [this](const QString& reason) {
        Diagnostics::log(
            QStringLiteral("tray: no tray shows the icon after %1 s (%2); showing "
                           "the main window")
                .arg(
                    std::chrono::duration_cast<std::chrono::seconds>(TrayIcon::gracePeriod).count())
                .arg(reason));
        m_standIn->trayMissing();
    });
    connect(m_tray.get(), &TrayIcon::trayAppeared, m_standIn.get(), &TrayStandIn::trayAppeared);
    m_tray->start();
}

SessionHolders::Choice TovaniApp::automaticChoice() const {
    const qint64 minutes = m_settings.automaticDurationMinutes();
    return {AutomaticMode::operatingMode(m_settings.automaticMode()),
            minutes > 0 ? std::optional(double(minutes) * 60.0) : std::nullopt};
}

void TovaniApp::shutdown() {
    if (m_shutDown || !m_session)
        return;
    m_shutDown = true;
    m_session->shutdown();
}

void TovaniApp::reopen() {
    m_windows->reopen();
}
