// Sessions held while media plays or the active window is full screen, over sources told by
// hand and the engine's fake clock: a player holds at once, a sound stream only once it has run
// a while, and the session outlives the last of them by the grace period.
#include "enginefixture.h"
#include "fullscreenholds.h"
#include "mediaholds.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const PlaybackWatch::Playback mpv{QStringLiteral("org.mpris.MediaPlayer2.mpv"),
                                  QStringLiteral("mpv")};
const PlaybackWatch::Playback rhythmbox{QStringLiteral("org.mpris.MediaPlayer2.rhythmbox"),
                                        QStringLiteral("Rhythmbox")};
const PlaybackWatch::Playback firefoxStream{QStringLiteral("41"), QStringLiteral("Firefox")};

// Made by the holds, and gone when they no longer follow it: reached through the pointer while
// it lives.
template <typename Fake> struct Made {
    QPointer<Fake> fake;
    int made = 0;
    auto source() {
        return [this] {
            ++made;
            auto watch = std::make_unique<Fake>();
            fake = watch.get();
            return watch;
        };
    }
    Fake* operator->() const { return fake.data(); }
};

struct MediaFixture : EngineFixture {
    Made<FakePlayback> players;
    Made<FakePlayback> streams;
    std::unique_ptr<MediaHolds> media;
    MediaFixture() {
        settings->setMode(OperatingMode::jiggler);
        settings->setHoldWhileMediaPlays(true);
        settings->setMediaGraceSeconds(30);
        media = std::make_unique<MediaHolds>(*settings, *holders, players.source(),
                                             streams.source(), clock);
    }
    // Time passes, and the timer fires if it was due.
    void pass(double seconds) {
        clock.advance(seconds);
        if (const auto at = media->nextLookAt(); at && *at <= clock.mono)
            media->evaluate();
    }
    bool active() const { return engine->state().isActive(); }
};
} // namespace

class TestMediaHolds : public QObject {
    Q_OBJECT

private slots:
    // A player holds from its first "Playing", in displayAwake: the point is the screen.
    // Paused, the session runs on through the grace period, and a resume inside it continues
    // the same session.
    void aPlayerHoldsThroughTheGracePeriod() {
        MediaFixture f;
        f.players->set({mpv});
        QVERIFY(f.active());
        QCOMPARE(f.engine->mode(), OperatingMode::displayAwake);
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while mpv plays media"));
        QVERIFY(!f.media->nextLookAt());

        f.players->set({});
        QCOMPARE(f.media->nextLookAt(), f.clock.mono + 30);
        f.pass(29);
        QVERIFY(f.active());
        f.players->set({mpv});
        QVERIFY(!f.media->nextLookAt());
        f.players->set({});
        f.pass(29.5);
        QVERIFY(f.active());
        f.pass(0.5);
        QVERIFY(!f.active());
        QCOMPARE(f.titles(), (QStringList{"Tovani is on", "Session ended"}));
    }

    // A sound stream counts once it has run five seconds: a chime starts nothing. And only
    // when any sound is to count.
    void aStreamCountsOnceItHasRun_data() {
        QTest::addColumn<bool>("anySound");
        QTest::addColumn<double>("runs");
        QTest::addColumn<bool>("holds");
        QTest::newRow("a one-second chime") << true << 1.0 << false;
        QTest::newRow("just short of five seconds") << true << 4.9 << false;
        QTest::newRow("five seconds") << true << 5.0 << true;
        QTest::newRow("only players counting") << false << 60.0 << false;
    }
    void aStreamCountsOnceItHasRun() {
        QFETCH(bool, anySound);
        QFETCH(double, runs);
        QFETCH(bool, holds);
        MediaFixture f;
        f.settings->setMediaAnySound(anySound);
        if (!anySound) {
            // The sound server is not even asked.
            QVERIFY(!f.streams.fake);
            return;
        }
        f.streams->set({firefoxStream});
        QVERIFY(!f.active());
        f.pass(runs);
        QCOMPARE(f.active(), holds);
        if (holds)
            QCOMPARE(f.holders->heldWhile(), QStringLiteral("while Firefox plays media"));
        // The stream ends: nothing waits any more for it to settle.
        f.streams->set({});
        if (!holds)
            QVERIFY(!f.media->nextLookAt());
        f.pass(31);
        QVERIFY(!f.active());
    }

    // One playback hands over to another: the session runs on, named by what plays now.
    void theSessionRunsOnThroughAChangeOfPlayer() {
        MediaFixture f;
        f.players->set({mpv});
        f.players->set({mpv, rhythmbox});
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while mpv plays media"));
        f.players->set({rhythmbox});
        QVERIFY(f.active());
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while Rhythmbox plays media"));
        QCOMPARE(f.holders->entries().size(), 1);
        QCOMPARE(f.titles(), QStringList{"Tovani is on"});
    }

    // The user's choices: the mode of automatic sessions wins over displayAwake; turning the
    // switch off ends the session at once, without waiting for the grace period.
    void theUsersChoicesHold() {
        MediaFixture f;
        f.automatic.mode = OperatingMode::keepAwake;
        f.players->set({mpv});
        QCOMPARE(f.engine->mode(), OperatingMode::keepAwake);
        f.settings->setHoldWhileMediaPlays(false);
        QVERIFY(!f.active());
        QVERIFY(!f.media->nextLookAt());
        // Nothing is followed while off; on again, the players are asked anew.
        QVERIFY(!f.players.fake);
        f.settings->setHoldWhileMediaPlays(true);
        QCOMPARE(f.players.made, 2);
    }

    // A session the user stopped is not started again by the same playback.
    void theUsersStopWins() {
        MediaFixture f;
        f.players->set({mpv});
        f.engine->stop(Session::StopReason::manual);
        f.players->set({mpv, rhythmbox});
        QVERIFY(!f.active());
    }

    void aFullScreenWindowHolds() {
        EngineFixture f;
        Made<FakeFullScreen> watch;
        FullScreenHolds holds(*f.settings, *f.holders, watch.source());
        // Nothing is followed before the switch is on.
        QVERIFY(!watch.fake);
        QVERIFY(holds.available());
        f.settings->setHoldWhileFullScreen(true);
        watch->set(true);
        QVERIFY(f.engine->state().isActive());
        QCOMPARE(f.engine->mode(), OperatingMode::displayAwake);
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while a window is full screen"));
        watch->set(false);
        QVERIFY(f.engine->state().isInactive());

        // The compositor goes: nothing can be seen, nothing holds.
        watch->set(true);
        QSignalSpy availability(&holds, &FullScreenHolds::availableChanged);
        watch->setAvailable(false);
        QCOMPARE(availability.size(), 1);
        QVERIFY(!holds.available());
        QVERIFY(f.engine->state().isInactive());
        watch->setAvailable(true);
        QVERIFY(f.engine->state().isActive());
        f.settings->setHoldWhileFullScreen(false);
        QVERIFY(f.engine->state().isInactive());
        QVERIFY(!watch.fake);
    }

    // Where the desktop tells nothing, the switch has nothing to follow.
    void noWayToSeeIt() {
        EngineFixture f;
        f.settings->setHoldWhileFullScreen(true);
        FullScreenHolds holds(*f.settings, *f.holders, {});
        QVERIFY(!holds.available());
        QVERIFY(!holds.holding());
    }
};

QTEST_GUILESS_MAIN(TestMediaHolds)
#include "tst_mediaholds.moc"
