/*
 * Checks how PowerAssertionService turns hold(), releaseAll() and declareUserActivity() into calls
 * on a power platform, using a fake that records them with their ids and can refuse creations or
 * put off their answers. Every test builds its fake before the service, so the fake outlives the
 * service and can still show what its destructor did. Where just the later calls matter, a test
 * clears the recorded ones midway.
 */
#include "fakes.h"
#include "powerassertionservice.h"

#include <QTest>

using Kind = PowerAssertionService::Kind;
using Call = FakePowerPlatform::Call;

class TestPowerAssertionService : public QObject {
    Q_OBJECT

    const QString reason = QStringLiteral("why");
    const QString system = QStringLiteral("PreventUserIdleSystemSleep");
    const QString display = QStringLiteral("PreventUserIdleDisplaySleep");

private slots:
    void holdingTwiceCreatesOne() {
        FakePowerPlatform platform;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        service.hold(Kind::system, reason);
        service.hold(Kind::display, reason);
        // The second system hold adds nothing. The fake numbers its creations from 100, so display
        // gets 101 even though it was the third hold.
        QCOMPARE(platform.calls,
                 (QList<Call>{{"create", system, 100, reason}, {"create", display, 101, reason}}));
    }

    void releaseAllInOrder() {
        FakePowerPlatform platform;
        PowerAssertionService service(platform);
        // With nothing held, this must not reach the platform at all.
        service.releaseAll();
        QVERIFY(platform.calls.isEmpty());

        service.hold(Kind::display, reason);
        service.hold(Kind::system, reason);
        platform.calls.clear();
        service.releaseAll();
        // The release order is fixed, not the reverse or the order of holding: system goes first
        // although display was taken first and has the lower id, 100.
        QCOMPARE(platform.calls,
                 (QList<Call>{{"release", system, 101, {}}, {"release", display, 100, {}}}));
        QVERIFY(!service.holdsAny());
    }

    void failedCreateIsRetried() {
        FakePowerPlatform platform;
        // Just the first creation fails; the fake grants the one after it.
        platform.failCreates = 1;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        QVERIFY(!service.isHeld(Kind::system));
        service.hold(Kind::system, reason);
        QVERIFY(service.isHeld(Kind::system));
        // The fake records the refused attempt too, so the two holds count as two creations.
        QCOMPARE(platform.count("create"), 2);
    }

    void userActivityReusesItsAssertion() {
        FakePowerPlatform platform;
        {
            PowerAssertionService service(platform);
            service.declareUserActivity(reason);
            service.declareUserActivity(reason);
            service.declareUserActivity(reason);
            service.hold(Kind::system, reason);
            service.releaseAll();
            // The activity's assertion goes too, last: it may hold the display.
            QCOMPARE(platform.calls.last(), (Call{"release", {}, 901, {}}));
            // One release for the system hold and one for the activity: the three declarations
            // shared id 901.
            QCOMPARE(platform.count("release"), 2);
            platform.calls.clear();
            // A declaration after the release gets a new one.
            service.declareUserActivity(reason);
            // The recorded id is the one the service passed in; 0 means it had none to reuse, as
            // releaseAll() forgot 901. The platform answers with 902, which the destructor
            // releases below.
            QCOMPARE(platform.calls.first().id, 0u);
            // Emptied before the block ends, so that what is left afterwards comes from the
            // destructor alone.
            platform.calls.clear();
        }
        // Destruction releases what is left.
        QCOMPARE(platform.calls, (QList<Call>{{"release", {}, 902, {}}}));
    }

    void userActivityIds() {
        FakePowerPlatform platform;
        PowerAssertionService service(platform);
        for (int i = 0; i < 3; ++i)
            service.declareUserActivity(reason);
        QCOMPARE(platform.calls.at(0).id, 0u);
        // From the second declaration on, the service hands back the id it got from the first.
        QCOMPARE(platform.calls.at(1).id, 901u);
        QCOMPARE(platform.calls.at(2).id, 901u);
        QCOMPARE(platform.calls.at(0).type, QStringLiteral("0"));
    }

    // A slow desktop: creations are answered later.
    void pendingHoldsAreAnsweredOnce() {
        FakePowerPlatform platform;
        platform.deferCreates = true;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        QVERIFY(service.isPending(Kind::system));
        QVERIFY(!service.isHeld(Kind::system));
        service.hold(Kind::system, reason); // the answer on its way will do
        // `requests` counts creations asked for, while `calls` gets a create once it is answered.
        QCOMPARE(platform.requests, 1);
        platform.answerCreates();
        QVERIFY(service.isHeld(Kind::system));
        QVERIFY(!service.isPending(Kind::system));
    }

    void releaseWhilePendingGivesItBackOnArrival() {
        FakePowerPlatform platform;
        platform.deferCreates = true;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        service.hold(Kind::display, reason);
        service.releaseAll();
        // A release ends the pending state at once, without waiting for the answer. There is no id
        // to release yet, so the platform sees no call.
        QVERIFY(!service.isPending(Kind::system));
        QVERIFY(platform.calls.isEmpty());
        platform.answerCreates();
        // Each unwanted assertion is released as soon as its answer comes, before the next answer:
        // 100 is created and given back before 101 exists.
        QCOMPARE(platform.calls, (QList<Call>{{"create", system, 100, reason},
                                              {"release", system, 100, {}},
                                              {"create", display, 101, reason},
                                              {"release", display, 101, {}}}));
        QVERIFY(platform.held.isEmpty());
        QVERIFY(!service.holdsAny());
    }

    void holdAgainBeforeTheAnswerKeepsIt() {
        FakePowerPlatform platform;
        platform.deferCreates = true;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        service.releaseAll();
        // The first request is still unanswered, so this hold takes it over again: no second
        // request, and the answer is kept instead of released.
        service.hold(Kind::system, reason);
        QCOMPARE(platform.requests, 1);
        platform.answerCreates();
        QVERIFY(service.isHeld(Kind::system));
        QCOMPARE(platform.count("release"), 0);
    }

    void refusedLaterIsAskedAgain() {
        FakePowerPlatform platform;
        platform.deferCreates = true;
        // The refusal is delivered with the answer, not when the hold is made.
        platform.failCreates = 1;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        platform.answerCreates();
        QVERIFY(!service.isHeld(Kind::system));
        QVERIFY(!service.isPending(Kind::system));
        service.hold(Kind::system, reason);
        // The refusal cleared the pending state; otherwise this hold would have waited for an
        // answer that had already come.
        QCOMPARE(platform.requests, 2);
        platform.answerCreates();
        QVERIFY(service.isHeld(Kind::system));
    }

    void answerAfterTheHolderIsGoneIsReleased() {
        FakePowerPlatform platform;
        platform.deferCreates = true;
        {
            PowerAssertionService service(platform);
            service.hold(Kind::system, reason);
        }
        // The answer arrives with no service left to take it. The assertion must still be
        // released, or it would keep the system awake with nobody to end it.
        platform.answerCreates();
        QVERIFY(platform.held.isEmpty());
        QCOMPARE(platform.count("release"), 1);
    }

    void destructionReleasesHeld() {
        FakePowerPlatform platform;
        {
            PowerAssertionService service(platform);
            service.hold(Kind::system, reason);
            service.hold(Kind::display, reason);
        }
        QVERIFY(platform.held.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPowerAssertionService)
#include "tst_powerassertionservice.moc"
