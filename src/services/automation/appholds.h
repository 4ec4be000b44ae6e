#pragma once

#include "sessionholders.h"

#include <QHash>
#include <QObject>
#include <memory>

class AppSettings;
class AppWatch;

// Sessions held while the apps of the settings' list run: each running app holds one, named by
// the app ("while Firefox runs"). Follows the list as it changes.
class AppHolds : public QObject {
    Q_OBJECT

public:
    // `folders`: where the apps' entries are read (DesktopApps).
    AppHolds(AppSettings& settings, SessionHolders& holders, std::unique_ptr<AppWatch> watch,
             QStringList folders, QObject* parent = nullptr);
    ~AppHolds() override;

    int holding() const { return int(m_held.size()); }

private:
    void followList();
    void update();

    AppSettings& m_settings;
    SessionHolders& m_holders;
    std::unique_ptr<AppWatch> m_watch;
    QStringList m_folders;
    QHash<QString, QString> m_names; // id -> name, of the apps followed
    QHash<QString, SessionHolders::Id> m_held;
};
