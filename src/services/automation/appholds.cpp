/*
 * Keeps one session holder per followed app that runs. Both a changed list and a changed set of
 * running apps end in update(), which compares the running ids with m_held, ends holders no longer
 * due and begins the missing ones.
 */
#include "appholds.h"

#include "appsettings.h"
#include "appwatch.h"

AppHolds::AppHolds(AppSettings& settings, SessionHolders& holders, std::unique_ptr<AppWatch> watch,
                   QStringList folders, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_holders(holders)
    , m_watch(std::move(watch))
    , m_folders(std::move(folders)) {
    connect(m_watch.get(), &AppWatch::runningChanged, this, &AppHolds::update);
    connect(&settings, &AppSettings::automationAppsChanged, this, &AppHolds::followList);
    followList();
}

AppHolds::~AppHolds() = default;

void AppHolds::followList() {
    QList<DesktopApps::App> apps;
    m_names.clear();
    for (const QString& id : m_settings.automationApps()) {
        // An app no longer installed is not looked for.
        if (const auto app = DesktopApps::find(id, m_folders)) {
            apps.append(*app);
            m_names.insert(app->id, app->name);
        }
    }
    m_watch->follow(apps);
    // Called directly, since a list change alone can end or begin a hold without any app starting
    // or stopping.
    update();
}

void AppHolds::update() {
    QSet<QString> running = m_watch->running();
    for (auto it = m_held.begin(); it != m_held.end();) {
        // The name check drops an app taken off the list even if the watch still reports it.
        if (running.contains(it.key()) && m_names.contains(it.key())) {
            ++it;
            continue;
        }
        m_holders.end(it.value());
        it = m_held.erase(it);
    }
    for (const QString& id : running) {
        if (!m_held.contains(id) && m_names.contains(id))
            m_held.insert(
                id, m_holders.begin({SessionHolders::Kind::app, m_names.value(id), std::nullopt}));
    }
}
