#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One option of the program's command line, as parsed and as documented in the help and the
// manual page.
struct CommandOption {
    enum class Kind {
        help,
        version,
        // Sent to the running Tovani as the D-Bus action `action`.
        action,
        // Asked of the running Tovani's session by this command line itself, which prints the
        // answer or waits: `client` says what.
        client,
        // Shapes a client command (--json, --for, --wait...): `client` says which one it goes
        // with (several: `alsoWith`).
        modifier,
        // One of the toolkit's own options (-platform, -session, ...): accepted and left to it.
        toolkit,
    };
    enum class Client { none, status, watch, start, stop, holdWhile, run };

    Kind kind = Kind::action;
    // The long name first; a one-letter name may follow.
    QStringList names{};
    // What it does, as marked for translation; a "%1" in it stands for the `choices`.
    const char* about = nullptr;
    // The value's name in the help ("TAB"); empty when the option takes none.
    QString valueName{};
    // The value may be left out (--settings or --settings=TAB).
    bool valueOptional = false;
    QString action{};
    // The values it accepts; empty: any.
    QStringList choices{};
    Client client = Client::none;
    Client alsoWith = Client::none;

    QString longName() const { return names.first(); }
    // `about` with the choices filled in: "..., general, power or about".
    QString description() const;
    // The option that gives the client command: "status", "while"...
    static QString clientName(Client client);
};

namespace CommandOptions {
// What the program is, in a line (the manual page's name line).
QString summary();
// What the action options do, for the help and the manual page.
QString actionsNote();

// Every option, in the order the help lists them.
const QList<CommandOption>& all();
// The option with this name (long or short), or null.
const CommandOption* find(QStringView name);
} // namespace CommandOptions
