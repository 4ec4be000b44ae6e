#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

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

    Kind kind = Kind::run;
    // In the order given; none: just show Tovani.
    QList<Action> actions;
    QString error;

    // Whether Tovani is to be started when it does not run: not for quitting alone.
    bool startsTovani() const;
    // Whether it asks something of the session (start or stop it, pause or resume it): a
    // Tovani started for it leaves its session at launch to the request.
    bool decidesSession() const;
};
