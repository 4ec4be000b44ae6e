/*
 * Writes the completion scripts for bash, zsh and fish from the table of options, so names,
 * choices and descriptions match what the parser accepts. Each function walks ownOptions() and
 * turns an option into its shell's own form: a case branch, an _arguments spec or a complete line.
 * Values are offered from `choices` if there are some, and as process numbers for --while.
 */
#include "completions.h"

#include "commandoption.h"

#include <QStringList>

namespace {
// The pointers lead into the static table and stay valid after the return.
QList<const CommandOption*> ownOptions() {
    QList<const CommandOption*> options;
    for (const CommandOption& option : CommandOptions::all()) {
        if (option.kind != CommandOption::Kind::toolkit)
            options << &option;
    }
    return options;
}

// In single quotes for a shell: a quote inside is closed, escaped and opened again.
QString quoted(QString text) {
    // "it's" becomes 'it'\''s'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
           QLatin1Char('\'');
}

// The kind matters: --wait is tied to holdWhile as well, but takes no process number.
bool takesProcess(const CommandOption& option) {
    return option.kind == CommandOption::Kind::client &&
           option.client == CommandOption::Client::holdWhile;
}
} // namespace

QString Completions::bash() {
    QStringList names;
    QStringList cases;
    for (const CommandOption* option : ownOptions()) {
        for (const QString& name : option->names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        // Branches match on the long name, as the options with choices or a process number have no
        // short one. Options such as --for get no branch and fall through to the list of names at
        // the end.
        const QString flag = QStringLiteral("--") + option->longName();
        if (!option->choices.isEmpty())
            cases << QStringLiteral(
                         "        %1) COMPREPLY=($(compgen -W %2 -- \"$cur\")); return;;")
                         .arg(flag, quoted(option->choices.join(QLatin1Char(' '))));
        else if (takesProcess(*option))
            cases << QStringLiteral("        %1) COMPREPLY=($(compgen -W \"$(ps -u \"$(id -u)\" -o "
                                    "pid= 2>/dev/null)\" -- \"$cur\")); return;;")
                         .arg(flag);
    }
    QStringList lines{
        QStringLiteral("# bash completion for tovani, written from its table of options"),
        QStringLiteral("_tovani() {"),
        QStringLiteral("    local cur=${COMP_WORDS[COMP_CWORD]} i"),
        // After "--run ... --": the command and its arguments, as the shell completes them.
        QStringLiteral("    for ((i = 1; i < COMP_CWORD; i++)); do"),
        QStringLiteral("        if [[ ${COMP_WORDS[i]} == -- ]]; then"),
        QStringLiteral("            if ((i + 1 == COMP_CWORD)); then"),
        QStringLiteral("                COMPREPLY=($(compgen -c -- \"$cur\"))"),
        QStringLiteral("            else"),
        QStringLiteral("                COMPREPLY=($(compgen -f -- \"$cur\"))"),
        QStringLiteral("            fi"),
        QStringLiteral("            return"),
        QStringLiteral("        fi"),
        QStringLiteral("    done"),
        // "--mode=sm": bash splits the word at "=".
        QStringLiteral("    local prev=${COMP_WORDS[COMP_CWORD-1]}"),
        QStringLiteral("    [[ $prev == = ]] && prev=${COMP_WORDS[COMP_CWORD-2]}"),
        QStringLiteral("    [[ $cur == = ]] && { prev=${COMP_WORDS[COMP_CWORD-1]}; cur=; }"),
        QStringLiteral("    case $prev in"),
    };
    // The branches belong between "case" and "esac". Each returns, so the general list of names
    // below is offered only when none matched.
    lines << cases;
    lines << QStringLiteral("    esac")
          << QStringLiteral("    COMPREPLY=($(compgen -W %1 -- \"$cur\"))")
                 .arg(quoted(names.join(QLatin1Char(' '))))
          << QStringLiteral("}") << QStringLiteral("complete -F _tovani tovani");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Completions::zsh() {
    QStringList specs;
    for (const CommandOption* option : ownOptions()) {
        // Only the first sentence: "Quit Tovani. Nothing is started..." becomes "Quit Tovani".
        QString description = option->description().section(QLatin1Char('.'), 0, 0);
        // The description stands in square brackets in the spec, so a "]" of its own would end it
        // early.
        description.replace(QLatin1Char('['), QLatin1Char('('))
            .replace(QLatin1Char(']'), QLatin1Char(')'));
        // A colon separates the fields of a spec, so it is escaped: "With --status or --watch\: as
        // JSON objects".
        description.replace(QLatin1Char(':'), QStringLiteral("\\:"));
        QString value;
        if (!option->valueName.isEmpty()) {
            const QString action =
                !option->choices.isEmpty()
                    ? QStringLiteral("(%1)").arg(option->choices.join(QLatin1Char(' ')))
                : takesProcess(*option) ? QStringLiteral("_pids")
                                        : QString();
            // --while gives ":pid:_pids", --for gives ":duration:" with nothing to offer.
            value = QStringLiteral(":%1:%2").arg(option->valueName.toLower(), action);
        }
        for (const QString& name : option->names) {
            const bool letter = name.size() == 1;
            const QString flag = (letter ? QStringLiteral("-") : QStringLiteral("--")) + name;
            // "=-" takes the value only in the same word, which suits --settings=TAB; "=" also
            // allows it in the next word, as in "--for 2h".
            const QString equals = option->valueName.isEmpty() ? QString()
                                   : option->valueOptional     ? QStringLiteral("=-")
                                                               : QStringLiteral("=");
            // Quoted last, once the spec is complete, so an apostrophe in the description is
            // covered too.
            specs << quoted(QStringLiteral("%1%2[%3]%4").arg(flag, equals, description, value));
        }
    }
    QStringList lines{QStringLiteral("#compdef tovani"),
                      QStringLiteral("# zsh completion for tovani, written from its table of "
                                     "options"),
                      QStringLiteral("_arguments -s \\")};
    for (const QString& spec : specs)
        lines << QStringLiteral("  %1 \\").arg(spec);
    // The specs above each end in a backslash to continue the command; this line has none and so
    // ends it. It completes the remaining words as a command of their own, for --run.
    lines << QStringLiteral("  '*::command:_normal'");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Completions::fish() {
    QStringList lines{QStringLiteral("# fish completion for tovani, written from its table of "
                                     "options")};
    for (const CommandOption* option : ownOptions()) {
        QString line = QStringLiteral("complete -c tovani");
        // fish wants names without dashes: "help", "h" give " -l help -s h".
        for (const QString& name : option->names)
            line += (name.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + name;
        // -x keeps file names out of the offers, and -a lists what is offered instead.
        if (!option->choices.isEmpty())
            line += QStringLiteral(" -x -a %1").arg(quoted(option->choices.join(QLatin1Char(' '))));
        else if (takesProcess(*option))
            line += QStringLiteral(" -x -a '(__fish_complete_pids)'");
        else if (!option->valueName.isEmpty())
            line += QStringLiteral(" -x");
        // The first sentence, as for zsh, but here quoting is enough: the text is an argument of
        // its own, with no brackets or colons to escape.
        line += QStringLiteral(" -d %1").arg(
            quoted(option->description().section(QLatin1Char('.'), 0, 0)));
        lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
