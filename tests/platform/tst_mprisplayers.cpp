// The media players on a private session bus, each a mock with the two MPRIS interfaces: what
// plays is followed from their announcements and their names' owners; a player that never
// announces is read again now and then; what others send in a player's name is ignored.
#include "dbusmockfixture.h"
#include "mockplayer.h"
#include "mprisplayers.h"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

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
        QDBusMessage forged = QDBusMessage::createSignal(
            MockPlayer::path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        forged << MockPlayer::playerInterface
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
        // One gone again before its questions reach it.
        QDBusConnection brief = bus.connect(QStringLiteral("brief"));
        QVERIFY(brief.registerService(QStringLiteral("org.mpris.MediaPlayer2.brief")));
        QDBusConnection::disconnectFromBus(QStringLiteral("brief"));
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
