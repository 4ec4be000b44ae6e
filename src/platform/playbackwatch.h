#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Media being played, as one source sees it: the players on the session bus, or the sound
// server's streams. Each reports what plays now; how long it must play before it counts and how
// long a session outlives it is the business of whoever holds sessions for it.
class PlaybackWatch : public QObject {
    Q_OBJECT

public:
    struct Playback {
        // Stable while it plays: a bus name, a stream's number.
        QString id;
        // What a sentence names: "Firefox", "mpv".
        QString name;
        bool operator==(const Playback&) const = default;
    };

    using QObject::QObject;
    virtual QList<Playback> playing() const = 0;

signals:
    // What plays changed.
    void changed();
};
