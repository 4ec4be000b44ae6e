/*
 * Holds the one table of options that the parser, the help and the shell completions read.
 * makeOptions() builds it on the first call of all(), and it stays unchanged from then on; find()
 * and clientName() search it from the top and hand out what they meet first. The texts are stored
 * untranslated and are looked up when description() is called, so the table itself does not depend
 * on the language.
 */
#include "commandoption.h"

#include "settingstab.h"

#include <QCoreApplication>

namespace {
// The context has to be the one given to QT_TRANSLATE_NOOP in this table; under another, the
// lookup finds nothing and the source text comes back.
QString translated(const char* source) {
    return QCoreApplication::translate("CommandOptions", source);
}

QStringList tabNames() {
    QStringList names;
    // The choices of --settings follow SettingsTab, so a tab listed there is accepted, shown in
    // the help and completed by the shells without a change here.
    for (SettingsTab::Value tab : SettingsTab::all())
        names << SettingsTab::rawValue(tab);
    return names;
}

// "a, b or c"
QString listed(QStringList names) {
    // Needs at least two names: takeLast() must find one, and with a single name nothing would
    // stand before "or". The four modes give "jiggler, keepAwake, displayAwake or smart".
    const QString last = names.takeLast();
    //: Ends a list of names: %1 is "a, b", %2 the last name.
    return translated(QT_TRANSLATE_NOOP("CommandOptions", "%1 or %2"))
        .arg(names.join(QStringLiteral(", ")), last);
}

// Shared by --start and --mode, so both accept the same modes. The spelling is compared with case,
// so "keepawake" is refused.
QStringList modeNames() {
    return {QStringLiteral("jiggler"), QStringLiteral("keepAwake"), QStringLiteral("displayAwake"),
            QStringLiteral("smart")};
}

// The order of the rows is the order of the help. Names must be unique and come without dashes,
// the long one first. A row with `choices` has a "%1" in its `about`, and a row without them has
// none, as description() fills it in only for choices. The fields of a row have to follow the
// order in which CommandOption declares them.
QList<CommandOption> makeOptions() {
    using Kind = CommandOption::Kind;
    using Client = CommandOption::Client;
    // The option's name and the action sent can differ: --pause sends "toggle-pause", --show sends
    // "show-main". CommandRequest compares the action names "toggle", "toggle-pause" and "quit",
    // so changing one of them here means changing it there. The parser likewise looks up "run",
    // "start" and the modifiers by name.
    QList<CommandOption> options{
        {.kind = Kind::action,
         .names = {QStringLiteral("toggle")},
         .about =
             QT_TRANSLATE_NOOP("CommandOptions", "Start a session, or stop the one that runs."),
         .action = QStringLiteral("toggle")},
        {.kind = Kind::action,
         .names = {QStringLiteral("pause")},
         .about = QT_TRANSLATE_NOOP("CommandOptions", "Pause the session, or resume a paused one."),
         .action = QStringLiteral("toggle-pause")},
        {.kind = Kind::action,
         .names = {QStringLiteral("show")},
         .about = QT_TRANSLATE_NOOP("CommandOptions", "Show the main window."),
         .action = QStringLiteral("show-main")},
        {.kind = Kind::action,
         .names = {QStringLiteral("settings")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions", "Open the settings window, on the tab TAB when it is given: %1."),
         .valueName = QStringLiteral("TAB"),
         .valueOptional = true,
         .action = QStringLiteral("show-settings"),
         .choices = tabNames()},
        {.kind = Kind::action,
         .names = {QStringLiteral("quit")},
         .about = QT_TRANSLATE_NOOP("CommandOptions",
                                    "Quit Tovani. Nothing is started when it does not run."),
         .action = QStringLiteral("quit")},
        {.kind = Kind::client,
         .names = {QStringLiteral("status")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "Print what Tovani does, in a line (with --json, as one JSON object). Exit status 0 "
             "while a session is active or paused, 3 without one, 1 when Tovani does not run."),
         .client = Client::status},
        {.kind = Kind::client,
         .names = {QStringLiteral("watch")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "Print the status at once and again at every change, until interrupted."),
         .client = Client::watch},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("json")},
         .about = QT_TRANSLATE_NOOP("CommandOptions", "With --status or --watch: as JSON objects."),
         .client = Client::status,
         .alsoWith = Client::watch},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("waybar")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "With --watch: as the JSON that Waybar's custom module reads, printed again every "
             "minute while a session counts down."),
         .client = Client::watch},
        {.kind = Kind::client,
         .names = {QStringLiteral("start")},
         .about = QT_TRANSLATE_NOOP("CommandOptions",
                                    "Start a session, in MODE when it is given (%1), for the "
                                    "length chosen in Tovani or "
                                    "as --for or --until say. A session that runs is replaced."),
         .valueName = QStringLiteral("MODE"),
         .valueOptional = true,
         .choices = modeNames(),
         .client = Client::start},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("for")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "With --start: for DURATION, such as 90m, 1h30m, 2h or 45s, at most a day."),
         .valueName = QStringLiteral("DURATION"),
         .client = Client::start},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("until")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "With --start: until TIME, such as 17:30 (today, or tomorrow once it has passed) "
             "or an ISO 8601 date and time, within a day."),
         .valueName = QStringLiteral("TIME"),
         .client = Client::start},
        {.kind = Kind::client,
         .names = {QStringLiteral("stop")},
         .about = QT_TRANSLATE_NOOP("CommandOptions",
                                    "Stop the session. Nothing is started when Tovani does not "
                                    "run."),
         .client = Client::stop},
        {.kind = Kind::client,
         .names = {QStringLiteral("while")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "Keep the computer awake while the process PID, one of yours, runs; return at once "
             "unless --wait is given."),
         .valueName = QStringLiteral("PID"),
         .client = Client::holdWhile},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("wait")},
         .about = QT_TRANSLATE_NOOP("CommandOptions",
                                    "With --while: return once the process has ended."),
         .client = Client::holdWhile},
        {.kind = Kind::client,
         .names = {QStringLiteral("run")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions",
             "Run the command that follows -- in this terminal, keeping the computer awake while "
             "it runs, and exit with its status (128 + N when signal N ended it)."),
         .client = Client::run},
        {.kind = Kind::modifier,
         .names = {QStringLiteral("mode")},
         .about = QT_TRANSLATE_NOOP(
             "CommandOptions", "With --run or --while: the mode of the session they hold (%1)."),
         .valueName = QStringLiteral("MODE"),
         .choices = modeNames(),
         .client = Client::run,
         .alsoWith = Client::holdWhile},
        {.kind = Kind::help,
         .names = {QStringLiteral("help"), QStringLiteral("h")},
         .about = QT_TRANSLATE_NOOP("CommandOptions", "Show this help and exit.")},
        {.kind = Kind::version,
         .names = {QStringLiteral("version"), QStringLiteral("v")},
         .about = QT_TRANSLATE_NOOP("CommandOptions", "Show the version and exit.")},
    };
    // Qt's application object reads these itself, and a session manager restarts a program
    // with -session: accepted, and left to Qt.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "session", "name",
          "style", "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon", "icon"}) {
        // The value name makes the parser take the next word as the value. Without it, the "xcb"
        // of "-platform xcb" would be left over as a positional argument and be refused.
        options.append({.kind = Kind::toolkit,
                        .names = {QString::fromLatin1(name)},
                        .valueName = QStringLiteral("VALUE")});
    }
    // Takes no value; with a value name it would swallow the argument after it.
    options.append({.kind = Kind::toolkit, .names = {QStringLiteral("reverse")}});
    return options;
}
} // namespace

QString CommandOption::clientName(Client client) {
    for (const CommandOption& option : CommandOptions::all()) {
        // Modifiers carry a `client` too (--json has status), so the kind is tested as well. The
        // name can differ from the enum's: holdWhile gives "while".
        if (option.kind == Kind::client && option.client == client)
            return option.longName();
    }
    return {};
}

QString CommandOption::description() const {
    // The toolkit's options have no text of their own.
    if (!about)
        return {};
    const QString text = translated(about);
    // arg() is called only when there are choices, as it warns about a text with no place marker.
    return choices.isEmpty() ? text : text.arg(listed(choices));
}

QString CommandOptions::summary() {
    // Set into "Tovani: %1." by the help, hence the small first letter and no full stop.
    return translated(QT_TRANSLATE_NOOP(
        "CommandOptions", "keep the computer awake on your terms, from the system tray"));
}

QString CommandOptions::actionsNote() {
    // One paragraph without line breaks: the help wraps it at its spaces.
    return translated(QT_TRANSLATE_NOOP(
        "CommandOptions",
        "Without an option, Tovani starts, or shows itself when it already runs. The options "
        "below hand a request to the Tovani that runs, over D-Bus, and Tovani is started first "
        "when none runs (but not to quit it, stop it or ask its status). --status, --watch, "
        "--start, --stop, --while and --run are answered here, one at a time."));
}

const QList<CommandOption>& CommandOptions::all() {
    // Built once, at the first call. Pointers to its entries are handed out by find() and kept by
    // callers, so the list must not change afterwards.
    static const QList<CommandOption> options = makeOptions();
    return options;
}

const CommandOption* CommandOptions::find(QStringView name) {
    for (const CommandOption& option : all()) {
        // Compares the whole name, with case and without dashes, so "h" and "help" lead to the
        // same entry. An unknown name gives null, which a caller with unchecked input has to test.
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}
