/*
 * Reads the program's arguments into one CommandRequest and writes the texts for requests that
 * need no running program. parse() fills in left-out optional values, lets QCommandLineParser
 * split the words, then walks the options in the order given: actions are queued, a client command
 * is set, modifiers shape it. Rules about combinations are tested after that walk, so they hold
 * whatever the order of the options. A mistake ends parsing through failure(), and answer() prints
 * it later. The table in CommandOptions drives both the parsing and the help.
 */
#include "commandline.h"

#include "appidentity.h"
#include "commandoption.h"
#include "sessiontimes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>

namespace {
constexpr qsizetype helpWidth = 79;
constexpr qsizetype helpIndent = 22;

// Starts from a fresh request, so actions and client settings gathered before the mistake are
// dropped with it.
CommandRequest failure(const QString& error) {
    CommandRequest request;
    request.kind = CommandRequest::Kind::error;
    request.error = error;
    return request;
}

// QCommandLineParser knows no optional values: a bare "--settings" becomes "--settings=".
QStringList withOptionalValuesFilledIn(QStringList arguments) {
    // Starts at 1 to pass over the program name, and stops at "--", since what follows belongs to
    // the command of --run: in "--run -- foo --settings" the last word stays as typed.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('=')))
            continue;
        // One dash or two, as the parser takes both for long names. The view points into
        // `argument`, so it has to be used before the "=" is appended.
        const QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        const CommandOption* option = CommandOptions::find(name);
        if (option && option->valueOptional)
            argument += QLatin1Char('=');
    }
    return arguments;
}

// The option as the help shows it: "-h, --help", "--settings[=TAB]".
QString optionLabel(const CommandOption& option) {
    QStringList names;
    // The table gives the long name first, and prepending turns that round: "help", "h" become
    // "-h, --help".
    for (const QString& name : option.names)
        names.prepend((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty()) {
        label += option.valueOptional ? QStringLiteral("[=%1]").arg(option.valueName)
                                      : QStringLiteral("=%1").arg(option.valueName);
    }
    return label;
}

// `text` in lines of at most `width` characters, each after `indent` spaces.
QStringList wrapped(const QString& text, qsizetype indent, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. With indent 22 and width 79, a line of 50 characters
        // takes a word of 6 (22 + 50 + 1 + 6 = 79) but not of 7. Words are not split, so one too
        // long for the width stands alone and runs over.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            lines << QString(indent, QLatin1Char(' ')) + line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << QString(indent, QLatin1Char(' ')) + line;
    return lines;
}
} // namespace

QStringList CommandLine::arguments(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

namespace {
using Client = CommandRequest::Client;

// Maps the table's enum to the request's. They are separate types, so a new client command needs a
// value in both and a case here.
Client::Command clientCommand(CommandOption::Client client) {
    switch (client) {
    case CommandOption::Client::status:
        return Client::Command::status;
    case CommandOption::Client::watch:
        return Client::Command::watch;
    case CommandOption::Client::start:
        return Client::Command::start;
    case CommandOption::Client::stop:
        return Client::Command::stop;
    case CommandOption::Client::holdWhile:
        return Client::Command::holdWhile;
    case CommandOption::Client::run:
        return Client::Command::run;
    case CommandOption::Client::none:
        break;
    }
    return Client::Command::none;
}

// A modifier's value into the client request; the error, if any.
QString applyModifier(const CommandOption& option, const QString& value, Client& client,
                      const QDateTime& now) {
    // Modifiers are told apart by long name, so renaming one in the table needs the same change
    // here; a name with no branch would be accepted without effect. An empty result means there
    // was no mistake.
    const QString name = option.longName();
    if (name == QLatin1String("json") || name == QLatin1String("waybar")) {
        if (client.format != Client::Format::text)
            return QCoreApplication::translate("CommandLine", "Give --json or --waybar, not both.");
        client.format =
            name == QLatin1String("json") ? Client::Format::json : Client::Format::waybar;
    } else if (name == QLatin1String("for")) {
        client.duration = SessionTimes::parseDuration(value);
        if (!client.duration)
            //: %1 is what the user gave.
            return QCoreApplication::translate("CommandLine",
                                               "'%1' is no duration of a second to a day, such as "
                                               "90m, 1h30m, 2h or 45s.")
                .arg(value);
    } else if (name == QLatin1String("until")) {
        client.end = SessionTimes::parseEnd(value, now);
        if (!client.end)
            //: %1 is what the user gave.
            return QCoreApplication::translate("CommandLine",
                                               "'%1' is no time within the next day, such as 17:30 "
                                               "or 2026-12-24T18:00.")
                .arg(value);
    } else if (name == QLatin1String("wait")) {
        client.wait = true;
    } else if (name == QLatin1String("mode")) {
        client.mode = value;
    }
    return {};
}
} // namespace

CommandRequest CommandLine::parse(const QStringList& arguments) {
    return parse(arguments, QDateTime::currentDateTime());
}

// The first mistake found is the one reported: what the parser refuses, then leftover words, each
// option's own value, and combinations last. Help and version leave before the combinations, so
// "--help --json" shows the help, while "--help --mode=x" is a mistake.
CommandRequest CommandLine::parse(const QStringList& arguments, const QDateTime& now) {
    QCommandLineParser parser;
    // "-platform xcb" as Qt writes it; there are no bundles of one-letter options to split.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption& option : CommandOptions::all())
        parser.addOption(QCommandLineOption(option.names, option.description(), option.valueName));
    if (!parser.parse(withOptionalValuesFilledIn(arguments)))
        return failure(parser.errorText());
    const bool runs = parser.isSet(QStringLiteral("run"));
    QStringList positional = parser.positionalArguments();
    // "--start keepAwake", as well as "--start=keepAwake".
    const CommandOption& startOption = *CommandOptions::find(u"start");
    QString startMode;
    // A bare "--start" has become "--start=" by now, so a mode after it arrives as a positional
    // word. "--start smart" takes "smart" out of the list; "--start foo" leaves "foo" there, to be
    // refused as unexpected just below.
    if (!runs && parser.isSet(startOption.longName()) && !positional.isEmpty() &&
        parser.value(startOption.longName()).isEmpty() &&
        startOption.choices.contains(positional.first()))
        startMode = positional.takeFirst();
    if (!runs && !positional.isEmpty())
        return failure(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                           .arg(positional.first()));

    CommandRequest request;
    QList<const CommandOption*> modifiers;
    bool help = false;
    bool version = false;
    QHash<QString, qsizetype> occurrences;
    for (const QString& name : parser.optionNames()) {
        // Not null here, as the parser recognises only names from the same table. A repeated
        // option appears once for each time it was given, and the counter per long name pairs it
        // with its value: in "--settings=general --settings=about" the second one reads index 1,
        // "about". An option without a value reads an empty string.
        const CommandOption& option = *CommandOptions::find(name);
        const QString value =
            parser.values(option.longName()).value(occurrences[option.longName()]++);
        switch (option.kind) {
        case CommandOption::Kind::help:
            help = true;
            break;
        case CommandOption::Kind::version:
            version = true;
            break;
        case CommandOption::Kind::toolkit:
            break;
        case CommandOption::Kind::client:
            if (request.isClient())
                return failure(QCoreApplication::translate(
                    "CommandLine", "Give one of --status, --watch, --start, "
                                   "--stop, --while and --run at a time."));
            if (!option.choices.isEmpty() && !value.isEmpty() && !option.choices.contains(value))
                return failure(
                    //: %1 is what the user gave, %2 the option's name, %3 the modes to choose.
                    QCoreApplication::translate("CommandLine",
                                                "Unknown mode '%1' for --%2; choose one of: %3.")
                        .arg(value, option.longName(), option.choices.join(QStringLiteral(", "))));
            request.client.command = clientCommand(option.client);
            // A value after "=" wins over the word picked up above; with neither, the mode stays
            // empty.
            if (option.client == CommandOption::Client::start)
                request.client.mode = value.isEmpty() ? startMode : value;
            if (option.client == CommandOption::Client::holdWhile) {
                bool number = false;
                request.client.pid = value.toLongLong(&number);
                // `number` is false for text that is no decimal number or does not fit 64 bits; 0
                // and negative numbers do parse, so they need the second test.
                if (!number || request.client.pid <= 0)
                    return failure(
                        QCoreApplication::translate("CommandLine", "'%1' is no process number.")
                            .arg(value));
            }
            break;
        case CommandOption::Kind::modifier:
            if (!option.choices.isEmpty() && !option.choices.contains(value))
                return failure(
                    //: %1 is what the user gave, %2 the option's name, %3 the modes to choose.
                    QCoreApplication::translate("CommandLine",
                                                "Unknown mode '%1' for --%2; choose one of: %3.")
                        .arg(value, option.longName(), option.choices.join(QStringLiteral(", "))));
            if (const QString error = applyModifier(option, value, request.client, now);
                !error.isEmpty())
                return failure(error);
            // Kept for the check after the loop, since the client command may come later, as in
            // "--json --status". The pointer leads to the table's entry, which outlives this call.
            modifiers << &option;
            break;
        case CommandOption::Kind::action: {
            if (!option.choices.isEmpty() && !value.isEmpty() && !option.choices.contains(value)) {
                return failure(
                    //: %1 is what the user gave, %2 the option's name, %3 the values to choose.
                    QCoreApplication::translate("CommandLine",
                                                "Unknown value '%1' for --%2; choose one of: %3.")
                        .arg(value, option.longName(), option.choices.join(QStringLiteral(", "))));
            }
            // Without a value the parameter list is empty, rather than holding an empty string, so
            // "--settings" and "--settings=" ask for the same.
            request.actions.append(
                {option.action, value.isEmpty() ? QVariantList() : QVariantList{value}});
            break;
        }
        }
    }
    if (help)
        request.kind = CommandRequest::Kind::help;
    else if (version)
        request.kind = CommandRequest::Kind::version;
    if (request.kind != CommandRequest::Kind::run)
        return request;

    // A client command stands alone, with its own modifiers.
    if (request.isClient() && !request.actions.isEmpty())
        //: %1 and %2 are option names.
        return failure(QCoreApplication::translate("CommandLine", "--%1 cannot be given with --%2.")
                           .arg(parser.optionNames().first(), parser.optionNames().last()));
    for (const CommandOption* option : modifiers) {
        const Client::Command with = clientCommand(option->client);
        const Client::Command alsoWith = clientCommand(option->alsoWith);
        // A modifier given without a client command fails here too, as `command` is then none.
        // Testing `alsoWith` against none keeps a lone "--wait" from passing: its `alsoWith` is
        // none, which would equal the missing command.
        if (request.client.command == with ||
            (alsoWith != Client::Command::none && request.client.command == alsoWith))
            continue;
        const QString name = option->longName();
        const QString first = CommandOption::clientName(option->client);
        if (option->alsoWith == CommandOption::Client::none)
            //: %1 and %2 are option names: "--wait goes with --while."
            return failure(QCoreApplication::translate("CommandLine", "--%1 goes with --%2.")
                               .arg(name, first));
        //: %1, %2 and %3 are option names: "--json goes with --status or --watch."
        return failure(QCoreApplication::translate("CommandLine", "--%1 goes with --%2 or --%3.")
                           .arg(name, first, CommandOption::clientName(option->alsoWith)));
    }
    if (request.client.duration && request.client.end)
        return failure(
            QCoreApplication::translate("CommandLine", "Give --for or --until, not both."));
    if (runs) {
        // Nothing was taken from the list for --run: "--run -- make -j8" gives "make" and "-j8". A
        // word such as "-j8" gets here only after "--"; before it, the parser reads it as an
        // option.
        request.client.toRun = parser.positionalArguments();
        if (request.client.toRun.isEmpty())
            return failure(QCoreApplication::translate("CommandLine",
                                                       "--run needs a command after --, as in: "
                                                       "tovani --run -- make -j8"));
    }
    return request;
}

QString CommandLine::helpText() {
    QStringList lines{
        QCoreApplication::translate("CommandLine", "Usage: tovani [OPTION]..."),
        //: %1 says what the program is: "keep the computer awake on your terms, ...".
        QCoreApplication::translate("CommandLine", "Tovani: %1.").arg(CommandOptions::summary()),
        QString()};
    lines << wrapped(CommandOptions::actionsNote(), 0, helpWidth) << QString();
    lines << QCoreApplication::translate("CommandLine", "Options:");
    for (const CommandOption& option : CommandOptions::all()) {
        if (option.kind == CommandOption::Kind::toolkit)
            continue;
        const QString label = QStringLiteral("  ") + optionLabel(option);
        QStringList text = wrapped(option.description(), helpIndent, helpWidth);
        // The label replaces leading spaces of the first line if at least two stay free: "  -h,
        // --help" has 12 characters, under 21, and fits. A longer label gets its own line above.
        // first() needs a line to be there, so an option listed here must have an `about`.
        if (label.size() < helpIndent - 1)
            text.first().replace(0, label.size(), label);
        else
            text.prepend(label);
        lines << text;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CommandLine::versionText(const AppIdentity& identity) {
    return QStringLiteral("%1 %2\n").arg(identity.displayName(), identity.version());
}

std::optional<int> CommandLine::answer(const CommandRequest& request, const AppIdentity& identity,
                                       std::FILE* out, std::FILE* err) {
    switch (request.kind) {
    case CommandRequest::Kind::run:
        // Client commands have this kind too, so they also come back without an exit status.
        return std::nullopt;
    case CommandRequest::Kind::help:
        std::fputs(helpText().toLocal8Bit().constData(), out);
        return 0;
    case CommandRequest::Kind::version:
        std::fputs(versionText(identity).toLocal8Bit().constData(), out);
        return 0;
    case CommandRequest::Kind::error:
        // Both texts go in with one arg() call, so a "%2" typed by the user and quoted in the
        // error is left as it is.
        std::fputs(
            QStringLiteral("tovani: %1\n%2\n")
                .arg(request.error, QCoreApplication::translate(
                                        "CommandLine", "Try 'tovani --help' for more information."))
                .toLocal8Bit()
                .constData(),
            err);
        return usageError;
    }
    return usageError;
}
