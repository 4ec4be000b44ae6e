#pragma once

#include "playbackwatch.h"
#include "sessionholders.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class Clock;

// A session held while media plays: a media player says it plays, or (when any sound counts) a
// program's sound stream has run for a while, so that a notification's chime starts nothing.
// The session outlives the last of them by the grace period the user set, so that the next
// episode or a skip to the next track does not end it.
class MediaHolds : public QObject {
    Q_OBJECT

public:
    // A sound stream counts once it has run this long.
    static constexpr double streamSettleSeconds = 5.0;

    // Makes a source; null where it is not available here.
    using Source = std::function<std::unique_ptr<PlaybackWatch>()>;

    // `players`: media players (always count); `streams`: any program's sound (counts when the
    // settings say any sound does). Each source is made only while the settings ask for it, so
    // that nothing is followed, and nothing wakes, while they do not.
    MediaHolds(AppSettings& settings, SessionHolders& holders, Source players, Source streams,
               const Clock& clock, QObject* parent = nullptr);
    ~MediaHolds() override;

    // Reads the sources against the clock: begins, renames or ends the holder, and sets the
    // timer for the next moment something may change (a stream settling, the grace running
    // out). Called on every change of a source or a setting, and by the timer.
    void evaluate();
    // When the timer looks next, on the monotonic clock; none while nothing waits.
    std::optional<double> nextLookAt() const { return m_nextLookAt; }
    bool holding() const { return m_holder.has_value(); }

private:
    struct Counted {
        QString name;
        // Until when it counts without playing: the grace period after it stopped.
        std::optional<double> graceUntil;
    };
    void follow();
    QList<PlaybackWatch::Playback> countedNow(double now);
    void arm(std::optional<double> at, double now);

    AppSettings& m_settings;
    SessionHolders& m_holders;
    Source m_makePlayers;
    Source m_makeStreams;
    std::unique_ptr<PlaybackWatch> m_players;
    std::unique_ptr<PlaybackWatch> m_streams;
    const Clock& m_clock;
    QTimer m_timer;
    std::optional<double> m_nextLookAt;
    // Streams first seen playing, by id, on the monotonic clock.
    QHash<QString, double> m_streamSince;
    std::optional<SessionHolders::Id> m_holder;
    QString m_heldFor;
    // When the last counted playback stopped; none while something counts.
    std::optional<double> m_quietSince;
};
