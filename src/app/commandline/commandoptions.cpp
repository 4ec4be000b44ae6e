#include "commandoption.h"

#include "settingstab.h"

namespace {
QStringList tabNames() {
    QStringList names;
    for (SettingsTab::Value tab : SettingsTab::all())
        names << SettingsTab::rawValue(tab);
    return names;
}

// "a, b or c"
QString listed(QStringList names) {
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QList<CommandOption> makeOptions() {
    using Kind = CommandOption::Kind;
    QList<CommandOption> options{
        {.kind = Kind::action,
         .names = {QStringLiteral("toggle")},
         .description = QStringLiteral("Start a session, or stop the one that runs."),
         .action = QStringLiteral("toggle")},
        {.kind = Kind::action,
         .names = {QStringLiteral("pause")},
         .description = QStringLiteral("Pause the session, or resume a paused one."),
         .action = QStringLiteral("toggle-pause")},
        {.kind = Kind::action,
         .names = {QStringLiteral("show")},
         .description = QStringLiteral("Show the main window."),
         .action = QStringLiteral("show-main")},
        {.kind = Kind::action,
         .names = {QStringLiteral("settings")},
         .description =
             QStringLiteral("Open the settings window, on the tab TAB when it is given: %1.")
                 .arg(listed(tabNames())),
         .valueName = QStringLiteral("TAB"),
         .valueOptional = true,
         .action = QStringLiteral("show-settings"),
         .choices = tabNames()},
        {.kind = Kind::action,
         .names = {QStringLiteral("quit")},
         .description = QStringLiteral("Quit Tovani. Nothing is started when it does not run."),
         .action = QStringLiteral("quit")},
        {.kind = Kind::help,
         .names = {QStringLiteral("help"), QStringLiteral("h")},
         .description = QStringLiteral("Show this help and exit.")},
        {.kind = Kind::version,
         .names = {QStringLiteral("version"), QStringLiteral("v")},
         .description = QStringLiteral("Show the version and exit.")},
    };
    // Qt's application object reads these itself, and a session manager restarts a program
    // with -session: accepted, and left to Qt.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "session", "name",
          "style", "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon", "icon"}) {
        options.append({.kind = Kind::toolkit,
                        .names = {QString::fromLatin1(name)},
                        .valueName = QStringLiteral("VALUE")});
    }
    options.append({.kind = Kind::toolkit, .names = {QStringLiteral("reverse")}});
    return options;
}
} // namespace

QString CommandOptions::summary() {
    return QStringLiteral("keep the computer awake on your terms, from the system tray");
}

QString CommandOptions::actionsNote() {
    return QStringLiteral(
        "Without an option, Tovani starts, or shows itself when it already runs. The options "
        "below hand a request to the Tovani that runs, over D-Bus, and Tovani is started first "
        "when none runs (but not to quit it).");
}

const QList<CommandOption>& CommandOptions::all() {
    static const QList<CommandOption> options = makeOptions();
    return options;
}

const CommandOption* CommandOptions::find(QStringView name) {
    for (const CommandOption& option : all()) {
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}
