#pragma once

#include "playbackwatch.h"

#include <QDBusConnection>
#include <QHash>
#include <QTimer>
#include <chrono>

class QDBusMessage;

// The media players on the session bus (MPRIS: org.mpris.MediaPlayer2.*) that say they play.
// Followed through their names' owners and their PlaybackStatus changes; a player that plays
// and has never announced a change (some never do) is read again now and then, and only then.
class MprisPlayers final : public PlaybackWatch {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultRereadInterval{30000};

    explicit MprisPlayers(QDBusConnection bus,
                          std::chrono::milliseconds rereadInterval = defaultRereadInterval,
                          QObject* parent = nullptr);
    ~MprisPlayers() override;

    QList<Playback> playing() const override;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated, const QDBusMessage& message);
    void ownerChanged(const QString& busName, const QString& oldOwner, const QString& newOwner);

private:
    struct Player {
        QString owner; // unique name
        QString name;  // its Identity, or its bus name's last part
        bool playing = false;
        // It announced a change of PlaybackStatus: it needs no reading again.
        bool announces = false;
        bool identityKnown = false;
        // Counts the owners a name had, so that an answer for an earlier one is dropped.
        quint64 generation = 0;
    };
    void add(const QString& busName, const QString& owner);
    void read(const QString& busName);
    void readIdentity(const QString& busName);
    void setPlaying(const QString& busName, const QVariant& status);
    void announce();
    void rereadSilentPlayers();

    QDBusConnection m_bus;
    QHash<QString, Player> m_players; // by bus name
    QTimer m_reread;
    QList<Playback> m_lastPlaying;
    quint64 m_nextGeneration = 1;
};
