#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// What a command line asks for.
struct CommandRequest {
    enum class Kind {
        // Run Tovani, or hand the actions to the one that runs.
        run,
        help,
        version,
        // A mistake on the command line; `error` says which.
        error,
    };
    // One org.freedesktop.Application action with its parameter.
    struct Action {
        QString name;
        QVariantList parameter;
        bool operator==(const Action&) const = default;
    };

    // What this command line asks of the session itself, and prints or waits for.
    struct Client {
        enum class Command { none, status, watch, start, stop, holdWhile, run };
        enum class Format { text, json, waybar };
        Command command = Command::none;
        Format format = Format::text;
        // The session's mode ("keepAwake"...); empty: the one chosen in Tovani.
        QString mode;
        // --for, in seconds; --until.
        std::optional<qint64> duration;
        std::optional<QDateTime> end;
        qint64 pid = 0;
        bool wait = false;
        // --run's command and its arguments.
        QStringList toRun;
    };

    Kind kind = Kind::run;
    // In the order given; none: just show Tovani.
    QList<Action> actions;
    Client client;
    QString error;

    // Whether Tovani is to be started when it does not run: not for quitting alone.
    bool startsTovani() const;
    // Whether it is a client command, answered by this process over the bus.
    bool isClient() const { return client.command != Client::Command::none; }
    // Whether it asks something of the session (start or stop it, pause or resume it): a
    // Tovani started for it leaves its session at launch to the request.
    bool decidesSession() const;
};
