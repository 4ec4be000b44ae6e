/*
 * Puts the manual page together as a list of roff lines, joined at the end. Fixed sections are
 * literals that already hold their markup, while the version, the summary and the texts of the
 * option table pass through escaped() first; optionTerm() then sets the font changes around the
 * escaped names. The option section follows the order of CommandOptions::all(). Requests such as
 * ".TP" work only at the start of a line, so each has to be an element of its own.
 */
#include "manpage.h"

#include "commandoption.h"

namespace {
// Text as roff prints it: backslashes kept, no line read as a request.
QString escaped(QString text) {
    // This replacement has to come before the "\&" below, whose own backslash it would otherwise
    // turn into visible text. "a\b" becomes "a\eb".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    // A dot or an apostrophe in the first column marks a request. The zero-width "\&" moves it out
    // of that column without printing anything: ".conf" becomes "\&.conf".
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// The tag of one option. Names "alpha" and "a" with the value name "N" print as "-a, --alpha=N",
// or as "-a, --alpha[=N]" when the value may be left out.
QString optionTerm(const CommandOption& option) {
    QStringList names;
    for (const QString& name : option.names) {
        // Prepending reverses the table's order, so a short name listed last is printed first. A
        // name of one character gets one dash, a longer one two; "\-" prints a real minus sign,
        // which can be copied into a shell.
        names.prepend(QStringLiteral("\\fB%1%2\\fR")
                          .arg(name.size() == 1 ? QStringLiteral("\\-") : QStringLiteral("\\-\\-"),
                               escaped(name)));
    }
    QString term = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty()) {
        const QString value = QStringLiteral("=\\fI%1\\fR").arg(escaped(option.valueName));
        term += option.valueOptional ? QStringLiteral("[%1]").arg(value) : value;
    }
    return term;
}
} // namespace

QString ManPage::text(const QString& version) {
    // The empty argument after the section number is the date, so none gets into the page.
    QStringList page{
        QStringLiteral(".TH TOVANI 1 \"\" \"Tovani %1\" \"User Commands\"").arg(escaped(version)),
        // Option and tab names are not to be split across lines.
        QStringLiteral(".nh"),
        QStringLiteral(".SH NAME"),
        QStringLiteral("tovani \\- %1").arg(escaped(CommandOptions::summary())),
        QStringLiteral(".SH SYNOPSIS"),
        QStringLiteral(".B tovani"),
        QStringLiteral("[\\fIOPTION\\fR]..."),
        QStringLiteral(".SH DESCRIPTION"),
        escaped(QStringLiteral(
            "Tovani keeps the computer awake while a session runs: it holds off idle sleep, and "
            "in some modes the screen saver, but never suspend chosen by the user, closing the "
            "lid or locking the screen. It lives in the system tray and keeps a single instance "
            "per user session, which owns the name app.tovani.Tovani on the session bus.")),
        QStringLiteral(".PP"),
        escaped(CommandOptions::actionsNote()),
        QStringLiteral(".SH OPTIONS"),
    };
    for (const CommandOption& option : CommandOptions::all()) {
        if (option.kind == CommandOption::Kind::toolkit)
            continue;
        // ".TP" takes the next line as the tag and what follows as the indented text, so these
        // three elements must stay together in this order.
        page << QStringLiteral(".TP") << optionTerm(option) << escaped(option.description());
        // Comes right after the description without a request between them, so roff fills both
        // into one paragraph.
        if (option.kind == CommandOption::Kind::action) {
            page << QStringLiteral("It is the D\\-Bus action \\fB%1\\fR of "
                                   "org.freedesktop.Application.")
                        .arg(escaped(option.action));
        }
    }
    // ".PP" ends the indentation left by the last ".TP".
    page << QStringLiteral(".PP")
         << QStringLiteral("The options of Qt's application object, such as \\fB\\-platform\\fR "
                           "and \\fB\\-session\\fR, are accepted and passed on.");
    // Status 1 is what RunningTovani::deliver() returns as `unreachable`; the two have to change
    // together.
    page << QStringLiteral(".SH EXIT STATUS") << QStringLiteral(".TP") << QStringLiteral("0")
         << QStringLiteral("Tovani ran and quit, or the running Tovani took the request; with "
                           "\\fB\\-\\-status\\fR, a session is active or paused.")
         << QStringLiteral(".TP") << QStringLiteral("1")
         << QStringLiteral("The running Tovani could not be reached or refused the request; with "
                           "\\fB\\-\\-status\\fR, Tovani does not run.")
         << QStringLiteral(".TP") << QStringLiteral("2")
         << QStringLiteral("An unknown option, a value an option does not take, or a process "
                           "\\fB\\-\\-while\\fR cannot hold: none, or another user's.")
         << QStringLiteral(".TP") << QStringLiteral("3")
         << QStringLiteral("With \\fB\\-\\-status\\fR: Tovani runs, without a session.")
         << QStringLiteral(".PP")
         << QStringLiteral("With \\fB\\-\\-run\\fR the status is the command's: 128 + N "
                           "when signal N ended it, 127 when it was not found and 126 when it "
                           "could not be started.");
    page << QStringLiteral(".SH FILES") << QStringLiteral(".TP")
         << QStringLiteral("\\fI$XDG_CONFIG_HOME/tovani/tovani.conf\\fR")
         << QStringLiteral("The settings (usually in \\fI~/.config\\fR).") << QStringLiteral(".TP")
         << QStringLiteral("\\fI$XDG_CONFIG_HOME/tovani/updates.conf\\fR")
         << QStringLiteral("Whether to check for updates automatically.") << QStringLiteral(".TP")
         << QStringLiteral("\\fI$XDG_STATE_HOME/tovani/windows.conf\\fR")
         << QStringLiteral("Where the windows were (usually in \\fI~/.local/state\\fR).")
         << QStringLiteral(".TP")
         << QStringLiteral("\\fI$XDG_CONFIG_HOME/autostart/app.tovani.Tovani.desktop\\fR")
         << QStringLiteral("Present while Tovani starts at login.");
    page << QStringLiteral(".SH DIAGNOSTICS")
         << QStringLiteral("Tovani logs to the systemd journal under the identifier tovani "
                           "(read it with \\fBjournalctl \\-t tovani\\fR), or to standard "
                           "error where there is no journal.");
    // join() puts line feeds only between elements, so the last line needs its own.
    return page.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
