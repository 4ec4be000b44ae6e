#include "commandline.h"

#include "appidentity.h"
#include "commandoption.h"

#include <QCommandLineParser>
#include <QHash>

namespace {
constexpr qsizetype helpWidth = 79;
constexpr qsizetype helpIndent = 22;

CommandRequest failure(const QString& error) {
    CommandRequest request;
    request.kind = CommandRequest::Kind::error;
    request.error = error;
    return request;
}

// QCommandLineParser knows no optional values: a bare "--settings" becomes "--settings=".
QStringList withOptionalValuesFilledIn(QStringList arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('=')))
            continue;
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

CommandRequest CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform xcb" as Qt writes it; there are no bundles of one-letter options to split.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption& option : CommandOptions::all())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    if (!parser.parse(withOptionalValuesFilledIn(arguments)))
        return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return failure(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }

    CommandRequest request;
    bool help = false;
    bool version = false;
    QHash<QString, qsizetype> occurrences;
    for (const QString& name : parser.optionNames()) {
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
        case CommandOption::Kind::action: {
            if (!option.choices.isEmpty() && !value.isEmpty() && !option.choices.contains(value)) {
                return failure(
                    QStringLiteral("Unknown value '%1' for --%2; choose one of: %3.")
                        .arg(value, option.longName(), option.choices.join(QStringLiteral(", "))));
            }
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
    return request;
}

QString CommandLine::helpText() {
    QStringList lines{QStringLiteral("Usage: tovani [OPTION]..."),
                      QStringLiteral("Tovani: %1.").arg(CommandOptions::summary()), QString()};
    lines << wrapped(CommandOptions::actionsNote(), 0, helpWidth) << QString();
    lines << QStringLiteral("Options:");
    for (const CommandOption& option : CommandOptions::all()) {
        if (option.kind == CommandOption::Kind::toolkit)
            continue;
        const QString label = QStringLiteral("  ") + optionLabel(option);
        QStringList text = wrapped(option.description, helpIndent, helpWidth);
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
        return std::nullopt;
    case CommandRequest::Kind::help:
        std::fputs(helpText().toLocal8Bit().constData(), out);
        return 0;
    case CommandRequest::Kind::version:
        std::fputs(versionText(identity).toLocal8Bit().constData(), out);
        return 0;
    case CommandRequest::Kind::error:
        std::fprintf(err, "tovani: %s\nTry 'tovani --help' for more information.\n",
                     request.error.toLocal8Bit().constData());
        return usageError;
    }
    return usageError;
}
