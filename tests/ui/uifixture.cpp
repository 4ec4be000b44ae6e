#include "uifixture.h"

#include "sharedmodels.h"

#include <QSettings>
#include <QWindow>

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
    QWindow* createWindow(WindowKind kind) override {
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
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
    void setSkipTaskbar(QWindow& window, bool) override {
        if (!window.isVisible() && shown)
            shown(window);
    }
};

namespace {
class NoOpener final : public FileOpener {
public:
    void open(const QString&) override {}
};
} // namespace

UiFixture::UiFixture(QObject* parent)
    : QObject(parent) {
    build();
}

UiFixture::~UiFixture() {
    SharedModels::instance() = SharedModels();
}

void UiFixture::build() {
    m_engine = std::make_unique<EngineFixture>();
    m_desktop = std::make_unique<Desktop>();
    m_presence = std::make_unique<Presence>();
    m_presence->shown = [this](QWindow& window) {
        QString name = window.objectName();
        if (name == QLatin1String("settings"))
            name += QLatin1Char(':') + SettingsTab::rawValue(m_router->tab());
        m_shown << name;
        emit changed();
    };
    m_placements =
        std::make_unique<WindowPlacementStore>(m_state.filePath(QStringLiteral("windows.conf")));
    m_status = std::make_unique<SessionStatus>(*m_engine->engine, *m_engine->settings);
    m_router = std::make_unique<SettingsRouter>();
    m_windows = std::make_unique<WindowManager>(
        *m_router, [] { return std::make_unique<Factory>(); }, *m_presence, *m_placements);
    m_appearance = std::make_unique<Appearance>(*m_engine->settings, *m_desktop);
    m_commands = std::make_unique<AppCommands>();
    m_commands->setHandler(AppCommands::startStop,
                           [this] { m_engine->engine->toggle(Session::StartTrigger::manual); });
    m_commands->setHandler(AppCommands::pauseResume, [this] { m_engine->engine->togglePause(); });
    m_commands->setHandler(AppCommands::settings, [this] { m_windows->showSettings(); });
    m_commands->setHandler(AppCommands::showTovani, [this] { m_windows->showMain(); });
    m_commands->setHandler(AppCommands::quit, [this] {
        ++m_quits;
        emit changed();
    });
    m_question = std::make_unique<QuestionPrompt>(*m_windows);
    m_updatePreferences = std::make_unique<UpdatePreferences>(std::make_unique<QSettings>(
        m_state.filePath(QStringLiteral("updates.conf")), QSettings::IniFormat));
    m_opener = std::make_unique<NoOpener>();
    m_updater = std::make_unique<UpdaterService>(UpdaterDependencies{
        m_bundle, *m_updatePreferences, nullptr, *m_opener, m_engine->clock, m_state.path()});
    share();
}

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
}

void UiFixture::reset() {
    m_engine->engine->stop(Session::StopReason::manual);
    m_engine->settings->resetToDefaults();
    m_engine->prompt.answers.clear();
    setPointerAccess(true);
    m_engine->setBattery(std::nullopt, false);
    m_engine->powerSource.current = PowerSourceSnapshot{};
    m_engine->battery->refresh();
    // A start clears the last session's time, which stays on display after it stopped.
    m_engine->engine->start(Session::StartTrigger::launch);
    m_engine->engine->stop(Session::StopReason::manual);
    setDesktop(false, false);
    // No window is open at the start, and the settings open on their first tab.
    m_router->setTab(SettingsTab::general);
    for (int kind = 0; kind < windowKindCount; ++kind) {
        if (QWindow* w = m_windows->window(WindowKind(kind)))
            w->hide();
    }
    clearShownWindows();
    m_quits = 0;
}

void UiFixture::setPointerAccess(bool granted) {
    m_engine->access.preflight = granted;
    m_engine->permissions->refresh();
    emit changed();
}

void UiFixture::setBattery(int percent, bool onBattery) {
    m_engine->setBattery(percent, onBattery);
}

void UiFixture::setIdleSeconds(double seconds) {
    m_engine->idle.idle = seconds;
}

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

void UiFixture::answerPointerQuestion(int answer) {
    m_engine->prompt.answers.push_back(answer);
}

void UiFixture::clearShownWindows() {
    m_shown.clear();
    emit changed();
}

void UiFixture::askPointerQuestion() {
    m_question->ask(PermissionsService::confirmMessage, PermissionsService::confirmInformative,
                    PermissionsService::confirmButtons, [](int) {});
}
