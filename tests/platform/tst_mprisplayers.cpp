// The media players on a private session bus, each a mock with the two MPRIS interfaces: what
// plays is followed from their announcements and their names' owners; a player that never
// announces is read again now and then; what others send in a player's name is ignored.
#include "dbusmockfixture.h"
#include "mprisplayers.h"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A player of the test's own: a mock serving `busName` with an identity and a status.
struct MockPlayer {
    PrivateBus& bus;
    QString busName;
    QDBusConnection connection;

    MockPlayer(PrivateBus& b, const QString& name)
        : bus(b)
        , busName(name)
        , connection(b.connect(QStringLiteral("control-") + name)) {}

    QDBusMessage mock(const QString& method, const QVariantList& args) {
        QDBusInterface iface(busName, path, QStringLiteral("org.freedesktop.DBus.Mock"),
                             connection);
        return iface.callWithArgumentList(QDBus::Block, method, args);
    }
    bool start(const QString& identity, const QString& status) {
        return bus.startPlainMock(busName, path, playerInterface) &&
               mock(QStringLiteral("AddProperty"), {QStringLiteral("org.mpris.MediaPlayer2"),
                                                    QStringLiteral("Identity"), identity})
                       .type() == QDBusMessage::ReplyMessage &&
               mock(QStringLiteral("AddProperty"),
                    {playerInterface, QStringLiteral("PlaybackStatus"), status})
                       .type() == QDBusMessage::ReplyMessage &&
               // A change that is never announced, as some players make them.
               mock(QStringLiteral("AddMethod"),
                    {playerInterface, QStringLiteral("QuietlySet"), QStringLiteral("s"), QString(),
                     QStringLiteral("self.props['%1']['PlaybackStatus'] = args[0]")
                         .arg(playerInterface)})
                       .type() == QDBusMessage::ReplyMessage;
    }
    // Changes the status and announces it with PropertiesChanged.
    bool announce(const QString& status) {
        return mock(QStringLiteral("UpdateProperties"),
                    {playerInterface,
                     QVariant::fromValue(QVariantMap{{QStringLiteral("PlaybackStatus"), status}})})
                   .type() == QDBusMessage::ReplyMessage;
    }
    bool quietly(const QString& status) {
        QDBusInterface iface(busName, path, playerInterface, connection);
        return iface.call(QStringLiteral("QuietlySet"), status).type() ==
               QDBusMessage::ReplyMessage;
    }
};

QStringList names(const MprisPlayers& players) {
    QStringList list;
    for (const auto& p : players.playing())
        list << p.name;
    return list;
}
} // namespace

class TestMprisPlayers : public QObject {
    Q_OBJECT

private slots:
    // Playing is seen whether the player was there first or came later; a pause and the
    // player's quitting end it.
    void playersComeAndGo_data() {
        QTest::addColumn<bool>("before");
        QTest::newRow("a player already playing") << true;
        QTest::newRow("a player that comes later") << false;
    }
    void playersComeAndGo() {
        QFETCH(bool, before);
        PrivateBus bus;
        MockPlayer mpv(bus, QStringLiteral("org.mpris.MediaPlayer2.mpv"));
        std::unique_ptr<MprisPlayers> players;
        if (!before)
            players = std::make_unique<MprisPlayers>(bus.connect(QStringLiteral("watch")));
        // A player that comes later begins stopped and announces its playing.
        QVERIFY(mpv.start(QStringLiteral("mpv Media Player"),
                          before ? QStringLiteral("Playing") : QStringLiteral("Stopped")));
        if (before)
            players = std::make_unique<MprisPlayers>(bus.connect(QStringLiteral("watch")));
        else
            QVERIFY(mpv.announce(QStringLiteral("Playing")));
        QTRY_COMPARE(names(*players), QStringList{"mpv Media Player"});
        QCOMPARE(players->playing().first().id, mpv.busName);

        QSignalSpy changed(players.get(), &PlaybackWatch::changed);
        QVERIFY(mpv.announce(QStringLiteral("Paused")));
        QTRY_COMPARE(names(*players), QStringList());
        QVERIFY(mpv.announce(QStringLiteral("Playing")));
        QTRY_COMPARE(names(*players), QStringList{"mpv Media Player"});
        // A repeated status changes nothing.
        const auto seen = changed.size();
        QVERIFY(mpv.announce(QStringLiteral("Playing")));
        QVERIFY(mpv.announce(QStringLiteral("Playing")));
        QTest::qWait(100);
        QCOMPARE(changed.size(), seen);

        QVERIFY(bus.stopMock(mpv.busName));
        QTRY_COMPARE(names(*players), QStringList());
    }

    // A player that never announces: read again while it plays, so that its pause is seen.
    void aSilentPlayerIsReadAgain() {
        PrivateBus bus;
        MockPlayer quiet(bus, QStringLiteral("org.mpris.MediaPlayer2.quiet"));
        QVERIFY(quiet.start(QStringLiteral("Quiet"), QStringLiteral("Playing")));
        MprisPlayers players(bus.connect(QStringLiteral("watch")), 100ms);
        QTRY_COMPARE(names(players), QStringList{"Quiet"});
        QVERIFY(quiet.quietly(QStringLiteral("Stopped")));
        QTRY_COMPARE(names(players), QStringList());
        // Nothing plays: nothing is read again.
        QVERIFY(quiet.quietly(QStringLiteral("Playing")));
        QTest::qWait(400);
        QCOMPARE(names(players), QStringList());
    }

    // Two players at once, and one program that sends a player's status in a player's place:
    // only the owner of a player's name speaks for it.
    void onlyThePlayerSpeaksForItself() {
        PrivateBus bus;
        MockPlayer a(bus, QStringLiteral("org.mpris.MediaPlayer2.a"));
        MockPlayer b(bus, QStringLiteral("org.mpris.MediaPlayer2.b"));
        QVERIFY(a.start(QStringLiteral("A"), QStringLiteral("Playing")));
        QVERIFY(b.start(QStringLiteral("B"), QStringLiteral("Stopped")));
        MprisPlayers players(bus.connect(QStringLiteral("watch")));
        QTRY_COMPARE(names(players), QStringList{"A"});
        QVERIFY(b.announce(QStringLiteral("Playing")));
        QTRY_COMPARE(names(players), (QStringList{"A", "B"}));

        QDBusConnection other = bus.connect(QStringLiteral("impostor"));
        QDBusMessage forged =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        forged << playerInterface
               << QVariantMap{{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}}
               << QStringList();
        QVERIFY(other.send(forged));
        QVERIFY(a.announce(QStringLiteral("Paused")));
        QTRY_COMPARE(names(players), QStringList{"B"});
    }

    // A name under the players' prefix with nothing behind it, or gone before it answers: it
    // plays nothing, and nothing breaks.
    void aPlayerThatDoesNotAnswer() {
        PrivateBus bus;
        MprisPlayers players(bus.connect(QStringLiteral("watch")));
        QDBusConnection ghost = bus.connect(QStringLiteral("ghost"));
        QVERIFY(ghost.registerService(QStringLiteral("org.mpris.MediaPlayer2.ghost")));
        MockPlayer real(bus, QStringLiteral("org.mpris.MediaPlayer2.real"));
        QVERIFY(real.start(QStringLiteral("Real"), QStringLiteral("Stopped")));
        QVERIFY(real.announce(QStringLiteral("Playing")));
        QTRY_COMPARE(names(players), QStringList{"Real"});
        QDBusConnection::disconnectFromBus(QStringLiteral("ghost"));
        QVERIFY(bus.stopMock(real.busName));
        QTRY_COMPARE(names(players), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMprisPlayers)
#include "tst_mprisplayers.moc"
