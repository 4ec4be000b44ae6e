/*
 * Keeps one media session holder in step with what plays. Changes of the sources or settings and
 * the timer all lead to evaluate(), which asks countedNow() what counts, begins, renames or ends
 * the holder, and has arm() set the next look. m_streamSince carries each stream's start from one
 * look to the next, and m_quietSince the start of the grace period, so both waits survive looks
 * made in between for other reasons.
 */
#include "mediaholds.h"

#include "appsettings.h"
#include "clock.h"

#include <cmath>

MediaHolds::MediaHolds(AppSettings& settings, SessionHolders& holders, Source players,
                       Source streams, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_holders(holders)
    , m_makePlayers(std::move(players))
    , m_makeStreams(std::move(streams))
    , m_clock(clock) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MediaHolds::evaluate);
    connect(&settings, &AppSettings::holdWhileMediaPlaysChanged, this, &MediaHolds::follow);
    connect(&settings, &AppSettings::mediaAnySoundChanged, this, &MediaHolds::follow);
    connect(&settings, &AppSettings::mediaGraceSecondsChanged, this, &MediaHolds::evaluate);
    follow();
}

MediaHolds::~MediaHolds() = default;

void MediaHolds::follow() {
    const bool on = m_settings.holdWhileMediaPlays();
    const auto keep = [this](std::unique_ptr<PlaybackWatch>& source, bool wanted,
                             const Source& make) {
        if (!wanted) {
            source.reset();
        } else if (!source && make) {
            // An existing source is kept, so that a further follow() makes no second one and
            // connects nothing twice.
            source = make();
            if (source)
                connect(source.get(), &PlaybackWatch::changed, this, &MediaHolds::evaluate);
        }
    };
    keep(m_players, on, m_makePlayers);
    keep(m_streams, on && m_settings.mediaAnySound(), m_makeStreams);
    evaluate();
}

QList<PlaybackWatch::Playback> MediaHolds::countedNow(double now) {
    QList<PlaybackWatch::Playback> counted;
    if (!m_settings.holdWhileMediaPlays()) {
        m_streamSince.clear();
        return counted;
    }
    if (m_players)
        counted = m_players->playing();
    // Built afresh from the streams playing now: one that stopped loses its start and must settle
    // for the full time again when it returns.
    QHash<QString, double> since;
    if (m_streams) {
        for (const PlaybackWatch::Playback& stream : m_streams->playing()) {
            const double first = m_streamSince.value(stream.id, now);
            since.insert(stream.id, first);
            if (now - first >= streamSettleSeconds)
                counted.append(stream);
        }
    }
    m_streamSince = since;
    return counted;
}

void MediaHolds::evaluate() {
    const double now = m_clock.monotonic();
    // This must come before the loop below, as it brings m_streamSince up to date.
    const QList<PlaybackWatch::Playback> counted = countedNow(now);
    std::optional<double> next;
    // The earliest a stream still settling will count.
    for (const double first : std::as_const(m_streamSince)) {
        // A stream first seen at 100.0 s asks for a look at 105.0 s.
        if (now - first < streamSettleSeconds)
            next = std::min(next.value_or(INFINITY), first + streamSettleSeconds);
    }

    const bool enabled = m_settings.holdWhileMediaPlays();
    if (!counted.isEmpty()) {
        m_quietSince.reset();
        const bool stillNamed = std::any_of(counted.cbegin(), counted.cend(),
                                            [this](const auto& p) { return p.name == m_heldFor; });
        if (!m_holder || !stillNamed) {
            // The new holder first, so that the session runs on through the change of name.
            const auto previous = m_holder;
            m_heldFor = counted.first().name;
            m_holder = m_holders.begin({SessionHolders::Kind::media, m_heldFor, std::nullopt});
            if (previous)
                m_holders.end(*previous);
        }
    } else if (m_holder) {
        // Set only at the first quiet look, so later ones do not lengthen the grace: quiet since
        // 200 s with a grace of 30 s ends at 230 s.
        if (!m_quietSince)
            m_quietSince = now;
        const double graceEnd = *m_quietSince + double(m_settings.mediaGraceSeconds());
        // Switching the setting off ends the holder at once, without the grace.
        if (!enabled || now >= graceEnd) {
            m_holders.end(*std::exchange(m_holder, std::nullopt));
            m_quietSince.reset();
            m_heldFor.clear();
        } else {
            next = std::min(next.value_or(INFINITY), graceEnd);
        }
    }
    arm(next, now);
}

void MediaHolds::arm(std::optional<double> at, double now) {
    // Starting a running timer restarts it, so only the latest moment is waited for.
    m_nextLookAt = at;
    if (!at) {
        m_timer.stop();
        return;
    }
    // Whole milliseconds, rounded up so that the look finds the moment passed.
    m_timer.start(int(std::ceil((*at - now) * 1000.0)));
}
