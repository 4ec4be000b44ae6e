#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The apps installed for the desktop's launcher, as their desktop entries describe them: the
// folders `applications` of $XDG_DATA_HOME and of each of $XDG_DATA_DIRS, the first entry of an
// id winning; an id is the entry's path below the folder with "/" as "-" and without
// ".desktop". Entries not meant for the launcher (hidden, NoDisplay, not an Application) are
// left out.
namespace DesktopApps {

struct App {
    QString id;
    // Its name in the user's language, and its icon: a theme icon's name or a file's path.
    QString name;
    QString icon;
    // The name of the program its Exec starts ("firefox-esr"); empty when it names none.
    QString program;
    bool operator==(const App&) const = default;
};

QStringList standardFolders();
// By name, in the user's collation.
QList<App> installed(const QStringList& folders = standardFolders());
std::optional<App> find(const QString& id, const QStringList& folders = standardFolders());

} // namespace DesktopApps
