/*
 * Runs the permission service over a fake clock, fake input access and a scripted prompt, which
 * the test object owns and hands to a new service in each test. A test changes a fake after the
 * service is built, then triggers a fresh look through a refresh, a poll firing or an application
 * state change. The outcome is read from the service's state, its change signal, the counters in
 * the fakes and the captured log lines. The fakes and the log belong to the whole test object, so
 * they are put back before each test.
 */
#include "diagnostics.h"
#include "fakes.h"
#include "permissionsservice.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

// The permission tracker over a fake platform and a scripted prompt. The poll is driven by
// calling its firing with a fake clock, so the two minutes pass instantly.
class TestPermissionsService : public QObject {
    Q_OBJECT

    QStringList logLines;
    // Not reset between tests: its time runs on, which is harmless because the tests count on
    // elapsed time and not on a starting value.
    FakeClock clock;
    FakeInputAccess access;
    FakePrompt prompt;

    // Fires the poll every two seconds until `seconds` have passed or it stops.
    void pollFor(PermissionsService& service, double seconds) {
        // The clock moves before each firing, so 120 seconds make 60 firings, the last at exactly
        // 120. The loop also ends as soon as the poll stops, so callers check isPolling()
        // afterwards to learn which of the two happened.
        for (double t = 0; t < seconds && service.isPolling(); t += 2.0) {
            clock.advance(2.0);
            service.pollFired();
        }
    }

private slots:
    void init() {
        logLines.clear();
        // The sink captures this object, so cleanup() has to take it out again before the object
        // is gone.
        Diagnostics::setSinkForTesting([this](const QString& line) { logLines << line; });
        access = FakeInputAccess{};
        prompt = FakePrompt{};
    }
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void construction_data() {
        QTest::addColumn<bool>("preflight");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("granted");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("X server") << true << false << true;
        QTest::newRow("Wayland path") << false << true << true;
    }
    void construction() {
        QFETCH(bool, preflight);
        QFETCH(bool, trusted);
        QFETCH(bool, granted);
        access.preflight = preflight;
        access.trusted = trusted;
        PermissionsService service(access, prompt, clock);
        QCOMPARE(service.canPostEvents(), granted);
        // Comparing the whole list also proves that construction logs one line and no more; init()
        // emptied the list just before.
        QCOMPARE(logLines,
                 QStringList{QStringLiteral("launch path=/usr/bin/tovani postEventAccess=%1 "
                                            "axTrusted=%2")
                                 .arg(preflight ? "true" : "false", trusted ? "true" : "false")});
        QVERIFY(!service.isPolling());
    }

    void refreshNotifiesOnlyChanges() {
        PermissionsService service(access, prompt, clock);
        QSignalSpy spy(&service, &PermissionsService::canPostEventsChanged);
        // Drops the launch line, so that the emptiness check below speaks for refresh() alone.
        logLines.clear();
        service.refresh();
        QCOMPARE(spy.count(), 0);
        QVERIFY(logLines.isEmpty());

        access.trusted = true;
        service.refresh();
        // The second refresh finds the same access as the first, so signal and log line must both
        // stay at one.
        service.refresh();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toBool(), true);
        QCOMPARE(logLines, QStringList{"access changed: true (postEvent=false ax=true)"});

        access.trusted = false;
        service.refresh();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(logLines.last(), "access changed: false (postEvent=false ax=false)");
    }

    void pollStopsOnGrant() {
        PermissionsService service(access, prompt, clock);
        QSignalSpy spy(&service, &PermissionsService::canPostEventsChanged);
        service.requestAccess();
        QCOMPARE(access.requests, 1);
        QCOMPARE(access.settingsOpened, 1);
        QVERIFY(service.isPolling());

        pollFor(service, 30);
        QVERIFY(service.isPolling());
        // Either of the two flags is enough for a grant. This one comes at 32 seconds, well before
        // the deadline, so only the grant can have ended the poll.
        access.preflight = true;
        clock.advance(2.0);
        service.pollFired();
        QVERIFY(!service.isPolling());
        QVERIFY(service.canPostEvents());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(logLines.filter("access changed").size(), 1);
    }

    void pollStopsAfterItsDeadline() {
        PermissionsService service(access, prompt, clock);
        service.requestAccess();
        pollFor(service, 120); // the firing at exactly 120 s is not yet past the deadline
        QVERIFY(service.isPolling());
        // Now at 122 seconds: the first firing past the deadline ends the poll, although nothing
        // was granted.
        clock.advance(2.0);
        service.pollFired();
        QVERIFY(!service.isPolling());
        QVERIFY(!service.canPostEvents());
    }

    void secondRequestRestartsThePoll() {
        PermissionsService service(access, prompt, clock);
        service.requestAccess();
        pollFor(service, 60);
        service.requestAccess();
        QCOMPARE(access.requests, 2);
        pollFor(service, 120);
        QVERIFY(service.isPolling()); // 180 s after the first request, 120 after the second
        // Two firings at most: the first, 122 seconds after the second request, already stops the
        // poll and with it the loop.
        pollFor(service, 4);
        QVERIFY(!service.isPolling());
    }

    void pollRunsOnARealTimer() {
        PermissionsService service(access, prompt, clock);
        // The fake clock stands still here, so the deadline cannot pass; only a real timer firing
        // in the event loop can notice the grant.
        service.requestAccess();
        access.trusted = true;
        QTRY_VERIFY_WITH_TIMEOUT(service.canPostEvents(), 5000);
        QVERIFY(!service.isPolling());
    }

    void activationRefreshes() {
        PermissionsService service(access, prompt, clock);
        access.preflight = true;
        // Going inactive must not look at the access again: the service keeps its old answer,
        // although the fake would already grant it.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!service.canPostEvents());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(service.canPostEvents());
    }

    void relaunchQuitsAfterLaunching() {
        PermissionsService service(access, prompt, clock);
        service.relaunch();
        QCOMPARE(access.launches, 1);
        QCOMPARE(access.quits, 1);
    }

    void confirmation_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("requested");
        // The answers count up from 1000 in the order of the buttons. Only the first asks for
        // access; the second goes on without it.
        QTest::newRow("grant access") << 1000 << true << true;
        QTest::newRow("start without moving") << 1001 << true << false;
        QTest::newRow("cancel") << 1002 << false << false;
    }
    void confirmation() {
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(bool, requested);
        PermissionsService service(access, prompt, clock);
        prompt.answers = {answer};
        // Keeps the answer back until prompt.answer(), so that the moment between question and
        // answer can be examined.
        prompt.holdAnswers = true;
        // Empty means the callback has not run, which a plain bool could not tell from a cancel,
        // where it holds false.
        std::optional<bool> answered;
        service.confirmJigglerWithoutAccess([&](bool goOn) { answered = goOn; });
        QVERIFY(!answered); // asking does not wait for the answer
        QCOMPARE(prompt.shown, 1);
        prompt.answer();
        QCOMPARE(answered, std::optional(result));
        QCOMPARE(prompt.lastMessage, "Allow Tovani to move the pointer");
        QCOMPARE(prompt.lastButtons,
                 (QStringList{"Grant Access…", "Start Without Moving", "Cancel"}));
        QCOMPARE(access.requests, requested ? 1 : 0);
        QCOMPARE(access.settingsOpened, requested ? 1 : 0);
        QCOMPARE(service.isPolling(), requested);
    }

    void confirmationTextNamesNoMacThings() {
        const QString text = PermissionsService::confirmation().informative;
        QVERIFY(text.contains("\n\n"));
        QVERIFY(!text.contains("macOS"));
        // The trailing space keeps words that merely begin with these letters, such as "Machine",
        // from matching.
        QVERIFY(!text.contains("Mac "));
        QVERIFY(!text.contains("System Settings"));
    }
};

// The activation test emits through qGuiApp, which exists only with a GUI application; a guiless
// main would leave it null.
QTEST_MAIN(TestPermissionsService)
#include "tst_permissionsservice.moc"
