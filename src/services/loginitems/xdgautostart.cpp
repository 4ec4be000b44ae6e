#include "xdgautostart.h"

#include <glib.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace {
const char* const group = "Desktop Entry";

// The settings program that lists the startup programs, per desktop, in the order tried.
struct SettingsProgram {
    const char* desktop;
    const char* program;
    const char* argument;
};
constexpr SettingsProgram settingsPrograms[] = {
    {"KDE", "systemsettings", "kcm_autostart"},
    {"KDE", "systemsettings5", "kcm_autostart"},
    {"XFCE", "xfce4-session-settings", nullptr},
    {"GNOME", "gnome-tweaks", nullptr},
    {"MATE", "mate-session-properties", nullptr},
    {"X-Cinnamon", "cinnamon-session-properties", nullptr},
    {"LXQt", "lxqt-config-session", nullptr},
};

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;
KeyFile newKeyFile() {
    return KeyFile(g_key_file_new(), &g_key_file_free);
}

// A key's Boolean, or none when it is missing or no Boolean.
std::optional<bool> boolean(GKeyFile* entry, const char* key) {
    GError* error = nullptr;
    const gboolean value = g_key_file_get_boolean(entry, group, key, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    return value != FALSE;
}

QString string(GKeyFile* entry, const char* key) {
    gchar* value = g_key_file_get_string(entry, group, key, nullptr);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

// One argument as an entry's Exec writes it: a '%' doubled, since the desktop reads a single
// one as a field code (even inside quotes); in double quotes, with the four characters that
// stay special inside them escaped, when it holds any reserved character, or any white space
// or control character (the entry's reader trims some that its writer leaves bare).
QString quotedArgument(QString argument) {
    argument.replace(QLatin1Char('%'), QLatin1String("%%"));
    static const QString reserved = QStringLiteral("\"'\\><~|&;$*?#()`");
    if (std::none_of(argument.begin(), argument.end(), [](QChar c) {
            return reserved.contains(c) || c.isSpace() || c.category() == QChar::Other_Control;
        }))
        return argument;
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The program an Exec value starts: unquoted, then with "%%" read as the '%' it stands for.
// Empty when it does not parse, or when the desktop would put a file or a name in its place.
QString programOf(const QString& exec) {
    gchar** argv = nullptr;
    gint argc = 0;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &argc, &argv, nullptr))
        return {};
    const QString quoted = argc > 0 ? QString::fromUtf8(argv[0]) : QString();
    g_strfreev(argv);
    QString program;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('%') &&
            (++i == quoted.size() || quoted[i] != QLatin1Char('%')))
            return {};
        program += quoted[i];
    }
    return program;
}

QString canonical(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}
} // namespace

XdgAutostart::Environment
XdgAutostart::Environment::current(std::function<void(const QString&)> openFolder) {
    Environment env;
    env.folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/autostart");
    env.executable = QCoreApplication::applicationFilePath();
    env.desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    env.findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    env.startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    env.openFolder = std::move(openFolder);
    return env;
}

XdgAutostart::XdgAutostart(Environment environment)
    : m_env(std::move(environment)) {}

QString XdgAutostart::entryPath() const {
    return m_env.folder + QLatin1Char('/') + fileName;
}

// By its absolute path, also when it is on the search path: the login session may search
// another path, and start another Tovani or none while the toggle shows "on".
QString XdgAutostart::command() const {
    return quotedArgument(m_env.executable);
}

bool XdgAutostart::startsThisProgram(const QString& exec) const {
    const QString program = programOf(exec);
    if (program.isEmpty())
        return false;
    const QString path = program.contains(QLatin1Char('/')) ? program : m_env.findProgram(program);
    const QString ours = canonical(m_env.executable);
    return !ours.isEmpty() && canonical(path) == ours;
}

LoginItemPlatform::Status XdgAutostart::status() {
    const KeyFile entry = newKeyFile();
    if (!g_key_file_load_from_file(entry.get(), QFile::encodeName(entryPath()).constData(),
                                   G_KEY_FILE_NONE, nullptr))
        return Status::notRegistered;
    if (boolean(entry.get(), "Hidden").value_or(false) ||
        !boolean(entry.get(), "X-GNOME-Autostart-enabled").value_or(true) ||
        !startsThisProgram(string(entry.get(), "Exec")))
        return Status::notRegistered;
    return Status::enabled;
}

std::optional<QString> XdgAutostart::setRegistered(bool registered) {
    return registered ? writeEntry() : removeEntry();
}

std::optional<QString> XdgAutostart::writeEntry() {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(m_env.folder).toStdString(), error);
    if (error)
        return QString::fromStdString(error.message());

    const KeyFile entry = newKeyFile();
    GKeyFile* e = entry.get();
    g_key_file_set_string(e, group, "Type", "Application");
    g_key_file_set_string(e, group, "Name", "Tovani");
    g_key_file_set_string(e, group, "Comment", "Keeps your computer awake on your terms");
    g_key_file_set_string(e, group, "Exec", command().toUtf8().constData());
    g_key_file_set_string(e, group, "Icon", "app.tovani.Tovani");
    g_key_file_set_boolean(e, group, "Terminal", FALSE);
    g_key_file_set_boolean(e, group, "X-GNOME-Autostart-enabled", TRUE);
    gsize length = 0;
    gchar* data = g_key_file_to_data(e, &length, nullptr);
    const QByteArray contents(data, qsizetype(length));
    g_free(data);

    // Written beside the entry and renamed over it: a reader sees the old or the new one.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> XdgAutostart::removeEntry() {
    QFile file(entryPath());
    if (!file.exists() || file.remove())
        return std::nullopt;
    return file.errorString();
}

void XdgAutostart::openSettings() {
    for (const QString& desktop : m_env.desktops) {
        for (const SettingsProgram& candidate : settingsPrograms) {
            if (desktop.compare(QLatin1String(candidate.desktop), Qt::CaseInsensitive) != 0)
                continue;
            const QString program = m_env.findProgram(QLatin1String(candidate.program));
            const QStringList arguments =
                candidate.argument ? QStringList{QLatin1String(candidate.argument)} : QStringList();
            if (!program.isEmpty() && m_env.startProgram(program, arguments))
                return;
        }
    }
    // No such settings here: the folder itself, made first so that there is something to show.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(m_env.folder).toStdString(), error);
    m_env.openFolder(m_env.folder);
}
