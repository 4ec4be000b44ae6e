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
        QCOMPARE(platform.calls,
                 (QList<Call>{{"create", system, 100, reason}, {"create", display, 101, reason}}));
    }

    void releaseAllInOrder() {
        FakePowerPlatform platform;
        PowerAssertionService service(platform);
        service.releaseAll();
        QVERIFY(platform.calls.isEmpty());

        service.hold(Kind::display, reason);
        service.hold(Kind::system, reason);
        platform.calls.clear();
        service.releaseAll();
        QCOMPARE(platform.calls,
                 (QList<Call>{{"release", system, 101, {}}, {"release", display, 100, {}}}));
        QVERIFY(!service.holdsAny());
    }

    void failedCreateIsRetried() {
        FakePowerPlatform platform;
        platform.failCreates = 1;
        PowerAssertionService service(platform);
        service.hold(Kind::system, reason);
        QVERIFY(!service.isHeld(Kind::system));
        service.hold(Kind::system, reason);
        QVERIFY(service.isHeld(Kind::system));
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
            QCOMPARE(platform.count("release"), 1);
            platform.calls.clear();
        }
        // Destruction releases the activity assertion last.
        QCOMPARE(platform.calls, (QList<Call>{{"release", {}, 901, {}}}));
    }

    void userActivityIds() {
        FakePowerPlatform platform;
        PowerAssertionService service(platform);
        for (int i = 0; i < 3; ++i)
            service.declareUserActivity(reason);
        QCOMPARE(platform.calls.at(0).id, 0u);
        QCOMPARE(platform.calls.at(1).id, 901u);
        QCOMPARE(platform.calls.at(2).id, 901u);
        QCOMPARE(platform.calls.at(0).type, QStringLiteral("0"));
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
