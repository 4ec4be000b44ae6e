/*
 * Builds the models in order of dependency over fakes and temporary folders, publishes raw
 * pointers to them for the windows, and lets tests steer them. A steering call usually changes a
 * fake first and then refreshes the model or emits a signal, so that the new value is read. In the
 * other direction, callbacks record window requests, quits, beeps and opened addresses and emit
 * `changed`, which the test properties notify through. The models live as long as the fixture:
 * reset brings the same objects back to a starting state instead of making new ones.
 */
#include "uifixture.h"

#include "automationappsmodel.h"

#include "sharedmodels.h"
#include "xdgautostart.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonObject>
#include <QQmlEngine>
#include <QSettings>
#include <QWindow>

// The values are plain fields and setting them tells nobody. Listeners hear of it through
// announce, so both can change under one signal.
class UiFixture::Desktop final : public DesktopPreferences {
public:
    ColorScheme scheme = ColorScheme::light;
    bool reduce = false;
    ColorScheme colorScheme() const override { return scheme; }
    bool reduceMotion() const override { return reduce; }
    void announce() { emit changed(); }
};

// Windows are not made here; asking for one is what the tests look at.
class UiFixture::Factory final : public WindowFactory {
public:
    // The factory keeps ownership and hands out a raw pointer. It stays valid when the vector
    // grows, since only the unique_ptr moves and not the window.
    QWindow* createWindow(WindowKind kind) override {
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
        // Indexed by the value of WindowKind, so the order must match that enum. The object name
        // is also what the show callback in build records.
        static const char* const names[] = {"main", "settings", "updates", "menuBar", "trayMenu"};
        w->setObjectName(QString::fromLatin1(names[int(kind)]));
        return w.get();
    }
    std::vector<std::unique_ptr<QWindow>> windows;
};

// Called before every show: the record of the windows asked for.
class UiFixture::Presence final : public TaskbarPresence {
public:
    std::function<void(QWindow&)> shown;
    // A window that is already visible is not recorded again. The flag itself is ignored, as only
    // the moment before a show matters.
    void setSkipTaskbar(QWindow& window, bool) override {
        if (!window.isVisible() && shown)
            shown(window);
    }
};

// The real autostart folder of a private home, or a desktop that holds new entries for the
// user's approval.
class UiFixture::LoginItems final : public LoginItemPlatform {
public:
    // Must stay declared before `autostart`: members are initialised in this order, and
    // environment() already asks `home` for its path.
    QTemporaryDir home;
    XdgAutostart autostart{environment()};
    bool approvalNeeded = false;
    bool approvalPending = false;
    int settingsOpened = 0;

    // While approval is needed nothing is written to the folder and only the wish is remembered.
    // Unregistering in that state clears the wish again.
    std::optional<QString> setRegistered(bool registered) override {
        if (approvalNeeded) {
            approvalPending = registered;
            return std::nullopt;
        }
        return autostart.setRegistered(registered);
    }
    // Both flags must be set for the approval status. Without a pending wish the answer comes from
    // the real folder, even while approval is needed.
    Status status() override {
        if (approvalNeeded && approvalPending)
            return Status::requiresApproval;
        return autostart.status();
    }
    bool canOpenSettings() override { return true; }
    void openSettings() override { ++settingsOpened; }

private:
    // The entry goes below the temporary home, and the lookups and launches are stubs: no program
    // is found, none is started and no folder opens.
    XdgAutostart::Environment environment() {
        XdgAutostart::Environment env;
        env.folder = home.filePath(QStringLiteral("autostart"));
        env.executable = QCoreApplication::applicationFilePath();
        env.findProgram = [](const QString&) { return QString(); };
        env.startProgram = [](const QString&, const QStringList&) { return false; };
        env.openFolder = [](const QString&) {};
        return env;
    }
};

namespace {
class NoOpener final : public FileOpener {
public:
    void open(const QString&) override {}
};

// A build with updates, and with a version to show.
QJsonObject bundleWithUpdates() {
    // The client maker in build ignores its config, so whatever feed is named here, checks end at
    // the fake client.
    return {{AppIdentity::shortVersionKey, "2.1"},
            {AppIdentity::buildKey, "57"},
            {AppIdentity::updateFeedKey, "https://tovani.app/updates/feed.json"},
            {AppIdentity::updatePublicKeyKey, "bWFkZSB1cCBwdWJsaWMga2V5IGZvciB0ZXN0cyBvbmx5IQ=="}};
}
} // namespace

UiFixture::UiFixture(QObject* parent)
    : QObject(parent) {
    build();
}

// The address handlers and SharedModels are process-wide and point into this object. The body runs
// before the members are destroyed, so both are cleared while their targets still exist.
UiFixture::~UiFixture() {
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    SharedModels::instance() = SharedModels();
}

// Later models take references to earlier ones, so the order of these steps matters: the engine
// with its settings comes first, and share() runs once everything exists.
void UiFixture::build() {
    m_engine = std::make_unique<EngineFixture>();
    m_desktop = std::make_unique<Desktop>();
    m_presence = std::make_unique<Presence>();
    // `m_router` is read when a window is shown, not here, where it does not exist yet. The tab is
    // the one selected at that moment, which gives "settings:<tab>".
    m_presence->shown = [this](QWindow& window) {
        QString name = window.objectName();
        if (name == QLatin1String("settings"))
            name += QLatin1Char(':') + SettingsTab::rawValue(m_router->tab());
        m_shown << name;
        emit changed();
    };
    m_placements =
        std::make_unique<WindowPlacementStore>(m_state.filePath(QStringLiteral("windows.conf")));
    m_status = std::make_unique<SessionStatus>(*m_engine->engine, *m_engine->settings,
                                               m_engine->holders.get());
    m_router = std::make_unique<SettingsRouter>();
    // The manager gets a maker and owns the factory it returns, and with it the windows.
    m_windows = std::make_unique<WindowManager>(
        *m_router, [] { return std::make_unique<Factory>(); }, *m_presence, *m_placements);
    m_appearance = std::make_unique<Appearance>(*m_engine->settings, *m_desktop);
    m_commands = std::make_unique<AppCommands>();
    m_commands->setHandler(AppCommands::startStop,
                           [this] { m_engine->engine->toggle(Session::StartTrigger::manual); });
    m_commands->setHandler(AppCommands::pauseResume, [this] { m_engine->engine->togglePause(); });
    m_commands->setHandler(AppCommands::settings, [this] { m_windows->showSettings(); });
    m_commands->setHandler(AppCommands::showTovani, [this] { m_windows->showMain(); });
    // Quitting is only counted, so the test process keeps running.
    m_commands->setHandler(AppCommands::quit, [this] {
        ++m_quits;
        emit changed();
    });
    m_question = std::make_unique<QuestionPrompt>(*m_windows);
    // Given as an INI file in the temporary folder, which keeps the user's own preferences out of
    // the tests.
    m_updatePreferences = std::make_unique<UpdatePreferences>(std::make_unique<QSettings>(
        m_state.filePath(QStringLiteral("updates.conf")), QSettings::IniFormat));
    m_opener = std::make_unique<NoOpener>();
    m_bundle = std::make_unique<JsonBundleInfo>(bundleWithUpdates());
    // The updater owns the client. The raw pointer is kept beside it so that tests can count its
    // checks and answer a pending one.
    m_updater = std::make_unique<UpdaterService>(
        UpdaterDependencies{*m_bundle, *m_updatePreferences,
                            [this](const UpdateClientConfig&) {
                                auto client = std::make_unique<FakeUpdateClient>();
                                m_updateClient = client.get();
                                return client;
                            },
                            *m_opener, m_engine->clock, m_state.path()});
    // Shares preferences, opener and clock with the other updater, but its bundle is empty and it
    // has no client maker.
    m_unconfiguredUpdater = std::make_unique<UpdaterService>(UpdaterDependencies{
        m_emptyBundle, *m_updatePreferences, nullptr, *m_opener, m_engine->clock, m_state.path()});

    m_loginItemPlatform = std::make_unique<LoginItems>();
    m_loginItems = std::make_unique<LoginItemService>(*m_loginItemPlatform);
    m_identity = std::make_unique<IdentityModel>(*m_bundle);
    m_hotKeys = std::make_unique<HotKeyService>(m_hotKeyPlatform);
    m_hotKeys->follow(*m_engine->settings);
    // hotKeySuspended reads straight from the service, so the service's signal has to be passed on
    // for QML bindings to update.
    connect(m_hotKeys.get(), &HotKeyService::isSuspendedChanged, this, &UiFixture::changed);
    m_recorder = std::make_unique<ShortcutRecorder>(*m_engine->settings, *m_hotKeys, [this] {
        ++m_beeps;
        emit changed();
    });
    m_scheduleRules = std::make_unique<ScheduleRulesModel>(*m_engine->settings);
    // The first value becomes the name of the desktop file, the second is appended to the common
    // header. The files are written before the model over this folder is made, so its first look
    // can find them.
    const QList<std::pair<const char*, const char*>> apps{
        {"org.mozilla.firefox", "Name=Firefox\nIcon=org.mozilla.firefox\nExec=firefox %u\n"},
        {"us.zoom.Zoom", "Name=Zoom\nIcon=Zoom\nExec=zoom\n"},
        {"com.valvesoftware.Steam", "Name=Steam\nIcon=steam\nExec=steam\n"},
        {"helper", "Name=Helper\nNoDisplay=true\nExec=helper\n"}};
    for (const auto& [id, entry] : apps) {
        QFile file(m_apps.filePath(QString::fromLatin1(id) + QStringLiteral(".desktop")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("[Desktop Entry]\nType=Application\n") + entry);
    }
    m_automationApps =
        std::make_unique<AutomationAppsModel>(*m_engine->settings, QStringList{m_apps.path()});
    // The maker reads `m_fullScreenDetectable` each time it runs, so a later change of the flag
    // counts for the next watch and not for one that exists.
    m_fullScreenHolds =
        std::make_unique<FullScreenHolds>(*m_engine->settings, *m_engine->holders, [this] {
            auto watch = std::make_unique<FakeFullScreen>();
            watch->can = m_fullScreenDetectable;
            return watch;
        });
    // Addresses stay here instead of reaching a browser.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
    share();
}

// These are borrowed pointers and the fixture stays the owner. Replacing one of these models later
// would need another call, or the windows would keep the old address.
void UiFixture::share() {
    SharedModels& shared = SharedModels::instance();
    shared.settings = m_engine->settings.get();
    shared.session = m_engine->engine.get();
    shared.status = m_status.get();
    shared.battery = m_engine->battery.get();
    shared.permissions = m_engine->permissions.get();
    shared.notifications = m_engine->notifications.get();
    shared.router = m_router.get();
    shared.windows = m_windows.get();
    shared.appearance = m_appearance.get();
    shared.commands = m_commands.get();
    shared.updater = m_updater.get();
    shared.question = m_question.get();
    shared.loginItems = m_loginItems.get();
    shared.identity = m_identity.get();
    shared.hotKeys = m_hotKeys.get();
    shared.recorder = m_recorder.get();
    shared.scheduleRules = m_scheduleRules.get();
    shared.automationApps = m_automationApps.get();
    shared.fullScreenHolds = m_fullScreenHolds.get();
}

// The flag must be set before the switch goes off and on, as the new watch copies it when made.
// The setting is left on afterwards, whatever it was before.
void UiFixture::setFullScreenDetectable(bool detectable) {
    m_fullScreenDetectable = detectable;
    // The watch is made anew with the switch.
    m_engine->settings->setHoldWhileFullScreen(false);
    m_engine->settings->setHoldWhileFullScreen(true);
}

void UiFixture::reset() {
    // The session ends first, so that the resets below do not act on a running one.
    m_engine->engine->stop(Session::StopReason::manual);
    m_engine->settings->resetToDefaults();
    // Answers that the last test queued but never used would otherwise go to the next test's
    // question.
    m_engine->prompt.answers.clear();
    setPointerAccess(true);
    m_engine->setBattery(std::nullopt, false);
    // The fake gets its default snapshot first, and the refresh then makes the battery model read
    // it.
    m_engine->powerSource.current = PowerSourceSnapshot{};
    m_engine->battery->refresh();
    // A start clears the last session's time, which stays on display after it stopped.
    m_engine->engine->start(Session::StartTrigger::launch);
    m_engine->engine->stop(Session::StopReason::manual);
    setDesktop(false, false);
    // No window is open at the start, and the settings open on their first tab.
    m_router->setTab(SettingsTab::general);
    // A kind that was never asked for has no window. The others are hidden and not destroyed, so
    // their next show finds them invisible and is recorded again.
    for (int kind = 0; kind < windowKindCount; ++kind) {
        if (QWindow* w = m_windows->window(WindowKind(kind)))
            w->hide();
    }
    m_recorder->stopRecording();
    // The folder has to be writable before the entry can be removed from it. That removal calls
    // the autostart directly, past the approval branch of the platform.
    setAutostartWritable(true);
    setLoginItemApproval(false);
    m_loginItemPlatform->autostart.setRegistered(false);
    m_loginItemPlatform->settingsOpened = 0;
    setNotificationAnswer(1);
    // The waiting callback is dropped without being called, so a request from the last test stays
    // unanswered.
    m_engine->notifier.pendingAuthorization = nullptr;
    // A check left pending would run on into the next test.
    if (m_updateClient && m_updateClient->pendingCheck)
        finishUpdateCheck();
    // No automatic check during a test run.
    m_updater->setAutomaticChecksEnabled(false);
    m_updater->dismiss();
    // The fixture's own records are cleared after the steps above, so that traces of those steps
    // vanish too.
    m_beeps = 0;
    m_openedUrls.clear();
    clearShownWindows();
    m_quits = 0;
}

void UiFixture::setPointerAccess(bool granted) {
    m_engine->access.preflight = granted;
    m_engine->permissions->refresh();
    emit changed();
}

void UiFixture::setPointerAccessUnannounced(bool granted) {
    m_engine->access.preflight = granted;
}

void UiFixture::setBattery(int percent, bool onBattery) {
    m_engine->setBattery(percent, onBattery);
}

void UiFixture::setIdleSeconds(double seconds) {
    m_engine->idle.idle = seconds;
}

// Both values are in place before the one announcement, so a listener does not see half of the
// change.
void UiFixture::setDesktop(bool dark, bool reduceMotion) {
    m_desktop->scheme =
        dark ? DesktopPreferences::ColorScheme::dark : DesktopPreferences::ColorScheme::light;
    m_desktop->reduce = reduceMotion;
    m_desktop->announce();
}

void UiFixture::tick(double seconds) {
    // The engine reacts to changed settings on a later turn, as it would within that second.
    EngineFixture::settle();
    m_engine->tickAfter(seconds);
}

// The id is passed to scripts as a plain int, and endHolder turns it back into the holder's type.
int UiFixture::beginHolder(const QString& name) {
    return int(m_engine->holders->begin({SessionHolders::Kind::process, name, std::nullopt}));
}

void UiFixture::endHolder(int id) {
    m_engine->holders->end(SessionHolders::Id(id));
}

// Answers are appended, so a test can line up several before the questions come. reset empties the
// queue.
void UiFixture::answerPointerQuestion(int answer) {
    m_engine->prompt.answers.push_back(answer);
}

void UiFixture::clearShownWindows() {
    m_shown.clear();
    emit changed();
}

// The answer goes to an empty callback: asking this way shows the question but starts no session.
void UiFixture::askPointerQuestion() {
    const auto question = PermissionsService::confirmation();
    m_question->ask(question.message, question.informative, question.buttons, [](int) {});
}

// Has to name the same folder as LoginItems::environment().
QString UiFixture::autostartFolder() const {
    return m_loginItemPlatform->home.filePath(QStringLiteral("autostart"));
}

int UiFixture::loginItemsSettingsOpened() const {
    return m_loginItemPlatform->settingsOpened;
}

// Either way a wish that was still waiting is forgotten, so switching approval on again does not
// bring it back.
void UiFixture::setLoginItemApproval(bool needed) {
    m_loginItemPlatform->approvalNeeded = needed;
    m_loginItemPlatform->approvalPending = false;
}

void UiFixture::setAutostartWritable(bool writable) {
    if (writable) {
        m_readOnlyAutostart.reset();
        return;
    }
    // The folder may not exist until a first entry is written, and there must be one to make
    // read-only.
    QDir().mkpath(autostartFolder());
    m_readOnlyAutostart = std::make_unique<ReadOnlyFolder>(autostartFolder());
}

// Deletes the file without going through the service, which therefore hears nothing of it.
void UiFixture::removeAutostartEntry() {
    QFile::remove(m_loginItemPlatform->autostart.entryPath());
}

// A negative number leaves the answer open, 1 becomes true and any other number false.
void UiFixture::setNotificationAnswer(int answer) {
    m_engine->notifier.authorization = answer < 0 ? std::nullopt : std::optional(answer == 1);
}

void UiFixture::answerNotificationPermission(bool granted) {
    // The callback is taken out before it is called, so it runs once, and a request it makes
    // itself is not wiped afterwards. Without a waiting request nothing happens.
    if (auto done = std::exchange(m_engine->notifier.pendingAuthorization, nullptr))
        done(granted);
}

void UiFixture::finishUpdateCheck() {
    // No problem together with an empty feed is the answer for nothing newer. Without a pending
    // check only the signal is sent.
    if (m_updateClient && m_updateClient->pendingCheck)
        m_updateClient->answerCheck({UpdateProblem::none, {}, UpdateFeed{}});
    emit changed();
}

IdentityModel* UiFixture::identityWith(const QVariantMap& values) {
    // The bundle is stored first because the identity is built over it. Both stay until the
    // fixture ends, so models from earlier calls remain usable.
    m_otherBundles.push_back(std::make_unique<JsonBundleInfo>(QJsonObject::fromVariantMap(values)));
    m_otherIdentities.push_back(std::make_unique<IdentityModel>(*m_otherBundles.back()));
    // Kept here: the script that asked must not delete it.
    QQmlEngine::setObjectOwnership(m_otherIdentities.back().get(), QQmlEngine::CppOwnership);
    return m_otherIdentities.back().get();
}

// QDesktopServices calls this by its name, given as a string in build, so a rename must be made
// there too.
void UiFixture::openUrl(const QUrl& url) {
    m_openedUrls << url.toString();
    emit changed();
}
