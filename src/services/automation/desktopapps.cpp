/*
 * Turns the desktop entry files below a list of folders into App values. Both public lookups go
 * through eachEntry(), which walks the folders in order and hands a path and an id to a visitor;
 * the visitor calls read() to parse the file, and its return value says whether the walk goes on.
 * An id is marked as seen before its file is parsed, so the order of the folders decides which
 * entry stands for an id, even when that entry is then left out.
 */
#include "desktopapps.h"

#include <glib.h>

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QStandardPaths>
#include <memory>

namespace DesktopApps {
namespace {
const char* const group = "Desktop Entry";

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

QString text(GKeyFile* entry, const char* key, bool localized) {
    // A missing key gives null here; fromUtf8() makes that an empty string and g_free() accepts
    // it, so callers need only test for emptiness. GLib allocates the value, hence the free after
    // the copy.
    gchar* value = localized ? g_key_file_get_locale_string(entry, group, key, nullptr, nullptr)
                             : g_key_file_get_string(entry, group, key, nullptr);
    const QString result = QString::fromUtf8(value);
    g_free(value);
    return result;
}

// A missing or unparsable key counts as false.
bool flag(GKeyFile* entry, const char* key) {
    return g_key_file_get_boolean(entry, group, key, nullptr) != FALSE;
}

// The program's name: the Exec's first word, unquoted, without its folder. "env VAR=x prog"
// and "flatpak run ID" name the program they start.
QString programOf(const QString& exec) {
    gchar** argv = nullptr;
    gint argc = 0;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &argc, &argv, nullptr))
        return {};
    QStringList words;
    for (gint i = 0; i < argc; ++i)
        words << QString::fromUtf8(argv[i]);
    g_strfreev(argv);
    const auto name = [](const QString& word) { return word.section(QLatin1Char('/'), -1); };
    qsizetype at = 0;
    if (at < words.size() && name(words[at]) == QLatin1String("env")) {
        // Steps over the assignments: "env A=1 /usr/bin/prog %U" leaves `at` at 2, and the name
        // becomes "prog".
        ++at;
        while (at < words.size() && words[at].contains(QLatin1Char('=')))
            ++at;
    }
    if (at + 2 < words.size() && name(words[at]) == QLatin1String("flatpak") &&
        words[at + 1] == QLatin1String("run")) {
        // The app's id, as its processes' command lines carry it.
        for (qsizetype i = at + 2; i < words.size(); ++i) {
            // Options come before the id: "flatpak run --branch=stable org.example.App" gives
            // "org.example.App".
            if (!words[i].startsWith(QLatin1Char('-')))
                return words[i];
        }
    }
    // A field code such as "%U" in the program's place names no program.
    return at < words.size() && !words[at].startsWith(QLatin1Char('%')) ? name(words[at])
                                                                        : QString();
}

std::optional<App> read(const QString& path, const QString& id) {
    const KeyFile entry(g_key_file_new(), &g_key_file_free);
    if (!g_key_file_load_from_file(entry.get(), QFile::encodeName(path).constData(),
                                   G_KEY_FILE_NONE, nullptr))
        return std::nullopt;
    if (text(entry.get(), "Type", false) != QLatin1String("Application") ||
        flag(entry.get(), "NoDisplay") || flag(entry.get(), "Hidden"))
        return std::nullopt;
    App app{id, text(entry.get(), "Name", true), text(entry.get(), "Icon", true),
            programOf(text(entry.get(), "Exec", false))};
    if (app.name.isEmpty())
        return std::nullopt;
    return app;
}

// Every entry of the folders, the first of each id, hidden ones included (a user's hidden
// entry hides the system's of the same id).
template <typename Visit> void eachEntry(const QStringList& folders, Visit visit) {
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(folder).relativeFilePath(path);
            // ".desktop" is 8 characters: "kde/foo.desktop" becomes "kde/foo", then the id
            // "kde-foo".
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (!visit(path, id))
                return;
        }
    }
}
} // namespace

QStringList standardFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QList<App> installed(const QStringList& folders) {
    QList<App> apps;
    eachEntry(folders, [&apps](const QString& path, const QString& id) {
        if (auto app = read(path, id))
            apps.append(*app);
        return true;
    });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(apps.begin(), apps.end(), [&collator](const App& a, const App& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return apps;
}

std::optional<App> find(const QString& id, const QStringList& folders) {
    std::optional<App> found;
    eachEntry(folders, [&](const QString& path, const QString& entryId) {
        if (entryId != id)
            return true;
        // A hidden entry leaves `found` empty and the walk still stops, so an entry of the same id
        // in a later folder is not used instead.
        found = read(path, id);
        return false;
    });
    return found;
}

} // namespace DesktopApps
