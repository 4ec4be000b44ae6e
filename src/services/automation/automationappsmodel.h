#pragma once

#include "desktopapps.h"

#include <QAbstractListModel>
#include <QVariantList>

class AppSettings;

// The apps of the Automation tab: the settings' list, each with its name and icon from its
// desktop entry (an app no longer installed keeps its id and says so), and the installed apps
// to add from, narrowed by a search. Every edit writes the list back through the settings.
class AutomationAppsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // [{id, name, icon}] of the installed apps not in the list whose name or id holds
    // `search`, by name; read when loadChoices() is called.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY choicesChanged)

public:
    enum Role { appIdRole = Qt::UserRole + 1, nameRole, iconRole, installedRole };

    // `folders`: where the desktop entries are read (DesktopApps).
    AutomationAppsModel(AppSettings& settings, QStringList folders = DesktopApps::standardFolders(),
                        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_apps.size()); }

    QVariantList choices() const;
    QString search() const { return m_search; }
    void setSearch(const QString& text);

    // Reads the installed apps again (the chooser opens).
    Q_INVOKABLE void loadChoices();
    Q_INVOKABLE void add(const QString& id);
    Q_INVOKABLE void remove(const QString& id);

signals:
    void countChanged();
    void choicesChanged();

private:
    void follow();

    AppSettings& m_settings;
    QStringList m_folders;
    QList<DesktopApps::App> m_apps; // the list's, an uninstalled one with its id as its name
    QList<bool> m_installed;
    QList<DesktopApps::App> m_installedApps;
    QString m_search;
};
