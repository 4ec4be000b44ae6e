/*
 * Keeps a table of media players keyed by bus name and reports which of them are playing. Names
 * enter it from one ListNames call and from NameOwnerChanged, and add then asks for status and
 * identity without waiting. Status replies and PropertiesChanged signals end in setPlaying, and
 * announce compares the resulting list with the last one before emitting changed. Each entry
 * carries a generation, so a late reply is matched to the owner it was asked for.
 */
#include "mprisplayers.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <algorithm>

namespace {
// The trailing dot keeps a bare org.mpris.MediaPlayer2 from counting as a player.
const QString prefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString playbackStatus = QStringLiteral("PlaybackStatus");

// "vlc" of "org.mpris.MediaPlayer2.vlc.instance4242".
QString shortName(const QString& busName) {
    return busName.mid(prefix.size()).section(QLatin1Char('.'), 0, 0);
}
} // namespace

MprisPlayers::MprisPlayers(QDBusConnection bus, std::chrono::milliseconds rereadInterval,
                           QObject* parent)
    : PlaybackWatch(parent)
    , m_bus(std::move(bus)) {
    m_reread.setInterval(rereadInterval);
    connect(&m_reread, &QTimer::timeout, this, &MprisPlayers::rereadSilentPlayers);
    // Qt's service watcher takes no wildcard here: every change of owner is looked at, which on
    // a session bus is a few a minute at most.
    m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                  SLOT(ownerChanged(QString, QString, QString)));
    // From any sender on the players' path: the sender is checked against the players' owners.
    m_bus.connect(QString(), objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                  {playerInterface}, QString(), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));

    // The players already there.
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    // Asked after the subscriptions above, so a player that appears meanwhile is caught by the
    // signal or by the list.
    auto* names = new QDBusPendingCallWatcher(m_bus.asyncCall(list), this);
    connect(names, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError())
            return;
        for (const QString& name : reply.value()) {
            // A name already present came through ownerChanged with its owner; adding it again
            // with an empty one would lose that.
            if (name.startsWith(prefix) && !m_players.contains(name))
                add(name, QString());
        }
    });
}

MprisPlayers::~MprisPlayers() = default;

QList<PlaybackWatch::Playback> MprisPlayers::playing() const {
    QList<Playback> list;
    QStringList owners;
    QStringList names = m_players.keys();
    // QHash has no stable order. Sorting keeps the comparison in announce meaningful and settles
    // which of two names wins: one ending in vlc comes before vlc.instance4242.
    names.sort();
    for (const QString& busName : std::as_const(names)) {
        const Player& player = m_players[busName];
        // A player under two names (its own and an instance's) plays once.
        if (!player.playing || (!player.owner.isEmpty() && owners.contains(player.owner)))
            continue;
        // Only playing entries get here, so a paused name does not hide a playing one of the same
        // owner.
        owners << player.owner;
        list.append({busName, player.name});
    }
    return list;
}

void MprisPlayers::ownerChanged(const QString& busName, const QString&, const QString& newOwner) {
    if (!busName.startsWith(prefix))
        return;
    // An empty new owner means the name left the bus.
    if (newOwner.isEmpty()) {
        if (m_players.remove(busName))
            announce();
        return;
    }
    // The entry is rebuilt even if the name is known, because it now belongs to another
    // connection.
    add(busName, newOwner);
}

void MprisPlayers::add(const QString& busName, const QString& owner) {
    Player& player = m_players[busName];
    // Starts over as not playing, under the short bus name and with a fresh generation, which
    // makes replies still due for the former owner stale. Nothing is announced here; the status
    // reply does that, error or not.
    player = Player{owner, shortName(busName), false, false, false, m_nextGeneration++};
    if (owner.isEmpty()) {
        // Listed before it was watched: its owner is asked, for checking what it sends.
        auto* call = new QDBusPendingCallWatcher(
            m_bus.interface()->asyncCall(QStringLiteral("GetNameOwner"), busName), this);
        // Copied for the callback, since the entry may be replaced or removed before the reply
        // comes and the bus name alone would then match the wrong owner.
        const quint64 generation = player.generation;
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this, busName, generation](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QString> reply = *w;
                    auto it = m_players.find(busName);
                    if (it != m_players.end() && it->generation == generation && !reply.isError())
                        it->owner = reply.value();
                });
    }
    read(busName);
    readIdentity(busName);
}

void MprisPlayers::readIdentity(const QString& busName) {
    const auto it = m_players.constFind(busName);
    if (it == m_players.cend())
        return;
    auto* identity = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(busName, objectPath, propertiesInterface,
                                                       QStringLiteral("Get"))
                        << rootInterface << QStringLiteral("Identity")),
        this);
    const quint64 generation = it->generation;
    connect(identity, &QDBusPendingCallWatcher::finished, this,
            [this, busName, generation](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *w;
                auto found = m_players.find(busName);
                if (found == m_players.end() || found->generation != generation || reply.isError())
                    return;
                // Set even if the name turns out unusable, so that setPlaying does not ask again
                // at each status. An empty name or one above 100 characters leaves the short bus
                // name in place.
                found->identityKnown = true;
                const QString name = reply.value().variant().toString().trimmed();
                if (!name.isEmpty() && name.size() <= 100 && name != found->name) {
                    found->name = name;
                    announce();
                }
            });
}

void MprisPlayers::read(const QString& busName) {
    const auto it = m_players.constFind(busName);
    if (it == m_players.cend())
        return;
    auto* call = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(busName, objectPath, propertiesInterface,
                                                       QStringLiteral("Get"))
                        << playerInterface << playbackStatus),
        this);
    const quint64 generation = it->generation;
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, busName, generation](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *w;
                auto found = m_players.constFind(busName);
                // Gone, or another program took the name meanwhile: the answer is of no one.
                if (found == m_players.cend() || found->generation != generation)
                    return;
                // An error becomes an invalid QVariant, which setPlaying takes as not playing, so
                // a player that stops answering drops off the list.
                setPlaying(busName, reply.isError() ? QVariant() : reply.value().variant());
            });
}

void MprisPlayers::propertiesChanged(const QString&, const QVariantMap& changed,
                                     const QStringList& invalidated, const QDBusMessage& message) {
    for (auto it = m_players.begin(); it != m_players.end(); ++it) {
        // A signal's sender is a unique name, so it is compared with the owner and not with the
        // bus name. Entries whose owner is still unknown are passed over until GetNameOwner
        // answers.
        if (it->owner.isEmpty() || it->owner != message.service())
            continue;
        if (changed.contains(playbackStatus)) {
            it->announces = true;
            setPlaying(it.key(), changed.value(playbackStatus));
        } else if (invalidated.contains(playbackStatus)) {
            // Invalidated means changed without the value, which must then be fetched. It counts
            // as an announcement all the same and ends the timed rereads.
            it->announces = true;
            read(it.key());
        }
        // One program may own several of the names: each is its.
    }
}

void MprisPlayers::setPlaying(const QString& busName, const QVariant& status) {
    auto it = m_players.find(busName);
    if (it == m_players.end())
        return;
    // Only the exact text Playing counts; Paused, Stopped and a missing value give false.
    it->playing = status.toString() == QLatin1String("Playing");
    // A player still starting up may not have told its name at first.
    if (it->playing && !it->identityKnown)
        readIdentity(busName);
    announce();
}

void MprisPlayers::announce() {
    const bool silentPlaying = std::any_of(m_players.cbegin(), m_players.cend(),
                                           [](auto& p) { return p.playing && !p.announces; });
    // Started only when stopped: calling start on a running QTimer begins the interval again, and
    // frequent changes from other players could keep putting the reread off.
    if (silentPlaying && !m_reread.isActive())
        m_reread.start();
    else if (!silentPlaying)
        m_reread.stop();
    QList<Playback> now = playing();
    if (now == m_lastPlaying)
        return;
    // Stored before the signal, so that a slot leading back here compares with the current list.
    m_lastPlaying = std::move(now);
    emit changed();
}

void MprisPlayers::rereadSilentPlayers() {
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        // This only sends the call; the table changes later, in the callback, and not under this
        // loop.
        if (it->playing && !it->announces)
            read(it.key());
    }
}
