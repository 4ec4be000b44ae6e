/*
 * Joins the settings' list of app ids with the installed desktop entries. add() and remove() only
 * write to the settings; their change signal brings follow(), which rebuilds the rows. The choices
 * are computed on each read from the apps last loaded, the current list and the search text, so a
 * change to any of these emits choicesChanged.
 */
#include "automationappsmodel.h"

#include "appsettings.h"

AutomationAppsModel::AutomationAppsModel(AppSettings& settings, QStringList folders,
                                         QObject* parent)
    : QAbstractListModel(parent)
    , m_settings(settings)
    , m_folders(std::move(folders)) {
    connect(&settings, &AppSettings::automationAppsChanged, this, &AutomationAppsModel::follow);
    follow();
}

void AutomationAppsModel::follow() {
    beginResetModel();
    // Read before the lists are cleared, for the comparison after the reset.
    const int before = count();
    m_apps.clear();
    m_installed.clear();
    for (const QString& id : m_settings.automationApps()) {
        const auto app = DesktopApps::find(id, m_folders);
        // The id stands in for the missing name, so the row can still be shown and removed. Both
        // lists grow together, as data() reads them by the same row.
        m_apps.append(app ? *app : DesktopApps::App{id, id, {}, {}});
        m_installed.append(app.has_value());
    }
    endResetModel();
    if (count() != before)
        emit countChanged();
    // The choices leave out listed apps, so they change even when the count stays the same.
    emit choicesChanged();
}

int AutomationAppsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AutomationAppsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const DesktopApps::App& app = m_apps.at(index.row());
    switch (role) {
    case appIdRole:
        return app.id;
    case nameRole:
        return app.name;
    case iconRole:
        return app.icon;
    case installedRole:
        return m_installed.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> AutomationAppsModel::roleNames() const {
    return {
        {appIdRole, "appId"}, {nameRole, "name"}, {iconRole, "icon"}, {installedRole, "installed"}};
}

QVariantList AutomationAppsModel::choices() const {
    QVariantList list;
    // Only the comparison uses trimmed text; the search property keeps what was typed. Blank text
    // filters nothing out.
    const QString needle = m_search.trimmed();
    for (const DesktopApps::App& app : m_installedApps) {
        if (m_settings.automationApps().contains(app.id))
            continue;
        if (!needle.isEmpty() && !app.name.contains(needle, Qt::CaseInsensitive) &&
            !app.id.contains(needle, Qt::CaseInsensitive))
            continue;
        list.append(QVariantMap{{QStringLiteral("id"), app.id},
                                {QStringLiteral("name"), app.name},
                                {QStringLiteral("icon"), app.icon}});
    }
    return list;
}

void AutomationAppsModel::setSearch(const QString& text) {
    if (text == m_search)
        return;
    m_search = text;
    emit choicesChanged();
}

void AutomationAppsModel::loadChoices() {
    // Kept until the next call, so typing in the search does not read the folders again. Before
    // the first call there are no choices.
    m_installedApps = DesktopApps::installed(m_folders);
    emit choicesChanged();
}

void AutomationAppsModel::add(const QString& id) {
    QStringList apps = m_settings.automationApps();
    // An id already listed is not added twice, and the settings are left untouched.
    if (!apps.contains(id)) {
        apps.append(id);
        m_settings.setAutomationApps(apps);
    }
}

void AutomationAppsModel::remove(const QString& id) {
    QStringList apps = m_settings.automationApps();
    if (apps.removeAll(id) > 0)
        m_settings.setAutomationApps(apps);
}
