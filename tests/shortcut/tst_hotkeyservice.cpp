/*
 * Checks the hot-key service against the fake platform by comparing the log of platform calls. A
 * first combination installs the handler and registers, a change releases the old ref before
 * taking a new one, and destruction undoes both. Suspending holds registrations back, and a press
 * reaches the triggered signal only through the event loop. The last two tests connect the service
 * to real settings and to a session engine.
 */
#include "enginefixture.h"
#include "fakehotkeyplatform.h"
#include "hotkeyservice.h"

#include <QSignalSpy>
#include <QTest>

using Call = FakeHotKeyPlatform::Call;
using Session::StartTrigger;

namespace {
const KeyCombo ctrlAltSuperC = KeyCombo::defaultHotKey();
const KeyCombo ctrlAltSuperK{40, 0x1c0000, QStringLiteral("K")};
// The same value the fake's press() hands to the handler; the two must agree for a press to be
// accepted.
constexpr quint32 sig = 0x544F564E;
} // namespace

class TestHotKeyService : public QObject {
    Q_OBJECT

private slots:
    void nothingRegisteredWithoutCombination() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        // Without a combination not even the handler is installed; that waits for the first real
        // one.
        service.update(std::nullopt);
        QVERIFY(platform.calls.isEmpty());
        QVERIFY(!service.isRegistered());

        service.update(ctrlAltSuperC);
        // The stored modifiers 0x1c0000 arrive in Carbon form: 0x1000 + 0x0800 + 0x0100 = 0x1900.
        // The last number is the fake's first ref, 10.
        QCOMPARE(platform.calls, (QList<Call>{{"install"}, {"register", 8, 0x1900, sig, 1, 10}}));
        QVERIFY(service.isRegistered());
    }

    void changeUnregistersBeforeRegistering() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        service.update(ctrlAltSuperC);
        service.update(ctrlAltSuperK);
        service.update(ctrlAltSuperK); // the same again: released and taken again
        // Each unregister carries the ref of the register before it: 10, then 11, with 12 still
        // held at the end.
        QCOMPARE(platform.calls, (QList<Call>{{"install"},
                                              {"register", 8, 0x1900, sig, 1, 10},
                                              {"unregister", 0, 0, 0, 0, 10},
                                              {"register", 40, 0x1900, sig, 1, 11},
                                              {"unregister", 0, 0, 0, 0, 11},
                                              {"register", 40, 0x1900, sig, 1, 12}}));
    }

    void handlerInstalledOnce() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        service.update(ctrlAltSuperC);
        // Suspending gives up the key but keeps the handler, so neither resuming nor a new
        // combination installs it again.
        service.setSuspended(true);
        service.setSuspended(false);
        service.update(ctrlAltSuperK);
        QCOMPARE(platform.ops().count("install"), 1);
    }

    void suspendHoldsRegistrationBack() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        QSignalSpy suspended(&service, &HotKeyService::isSuspendedChanged);
        service.update(ctrlAltSuperC);
        service.setSuspended(true);
        QVERIFY(!service.isRegistered());
        QCOMPARE(platform.registered, 0u);

        // A combination saved while recording takes effect when recording ends.
        platform.calls.clear();
        service.update(ctrlAltSuperK);
        QCOMPARE(platform.ops().count("register"), 0);
        service.setSuspended(false);
        // The ref is 11: the first registration took 10 and the update during the suspension took
        // none.
        QCOMPARE(platform.calls.last(), (Call{"register", 40, 0x1900, sig, 1, 11}));
        // One signal for suspending and one for resuming; the update in between adds none.
        QCOMPARE(suspended.count(), 2);
    }

    void pressRunsActionOnALaterTurn() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        int triggered = 0;
        QObject::connect(&service, &HotKeyService::triggered, [&] { ++triggered; });
        service.update(ctrlAltSuperC);
        QVERIFY(platform.press());
        // The handler has already reported the press as handled, but the signal is still queued.
        // Receivers therefore never run inside the platform's own callback.
        QCOMPARE(triggered, 0);
        QTRY_COMPARE(triggered, 1);
    }

    void pressWithoutActionIsHarmless() {
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        service.update(ctrlAltSuperC);
        QVERIFY(platform.press());
        // Runs the queued signal with nobody connected to it.
        QCoreApplication::processEvents();
    }

    void actionAssignedAfterPressStillRuns() {
        // The action is looked up when the queued call runs.
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        service.update(ctrlAltSuperC);
        platform.press();
        int triggered = 0;
        QObject::connect(&service, &HotKeyService::triggered, [&] { ++triggered; });
        QTRY_COMPARE(triggered, 1);
    }

    void pressAfterServiceIsGoneIsNotHandled() {
        // Declared before the service in these tests so that it outlives it, as the service's
        // destructor still calls the platform.
        FakeHotKeyPlatform platform;
        auto service = std::make_unique<HotKeyService>(platform);
        int triggered = 0;
        QObject::connect(service.get(), &HotKeyService::triggered, [&] { ++triggered; });
        service->update(ctrlAltSuperC);
        // Needed because removing the handler clears the fake's own one, and then the late call
        // below could not be made.
        HotKeyPlatform::Handler handler = platform.handler; // a copy the platform might keep
        // Leaves a trigger in the queue, which must be dropped along with the service.
        platform.press();
        service.reset();
        // The copy has to notice by itself that the service is gone and answer false.
        QVERIFY(!handler(sig, 1));
        QCoreApplication::processEvents();
        QCOMPARE(triggered, 0);
    }

    void destructionReleasesEverything() {
        FakeHotKeyPlatform platform;
        {
            HotKeyService service(platform);
            service.update(ctrlAltSuperC);
        }
        // The key is released before the handler is removed, the reverse of the order in which
        // they were set up.
        QCOMPARE(platform.ops(), (QStringList{"install", "register", "unregister", "remove"}));
        QCOMPARE(platform.registered, 0u);
    }

    void refusedRegistrationIsRetriedByNextApply() {
        FakeHotKeyPlatform platform;
        // Only the first attempt fails. The second finds the handler already installed, so install
        // appears once.
        platform.refuseRegistrations = 1;
        HotKeyService service(platform);
        service.update(ctrlAltSuperC);
        QVERIFY(!service.isRegistered());
        service.update(ctrlAltSuperC);
        QVERIFY(service.isRegistered());
        // Nothing was held after the refusal, so nothing is released.
        QCOMPARE(platform.ops(), (QStringList{"install", "register", "register"}));
    }

    void followsTheSetting() {
        TempStore store;
        auto settings = store.makeSettings();
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        // follow() applies the stored value at once; a new store yields the default combination.
        service.follow(*settings);
        QCOMPARE(service.combo(), std::optional(ctrlAltSuperC));
        QVERIFY(service.isRegistered());

        settings->setHotKey(ctrlAltSuperK);
        QCOMPARE(service.combo(), std::optional(ctrlAltSuperK));
        // Each change of the setting reaches the platform within the setter call, so no waiting is
        // needed.
        QCOMPARE(platform.calls.last().keyCode, 40u);

        // An empty setting releases the key and registers nothing in its place, which leaves
        // unregister as the last call.
        settings->setHotKey(std::nullopt);
        QVERIFY(!service.isRegistered());
        QCOMPARE(platform.calls.last().op, QStringLiteral("unregister"));

        settings->setHotKey(ctrlAltSuperC);
        QVERIFY(service.isRegistered());
    }

    void pressTogglesTheSession() {
        EngineFixture f;
        f.settings->setMode(OperatingMode::keepAwake);
        FakeHotKeyPlatform platform;
        HotKeyService service(platform);
        // The service only emits the signal; what a press does is decided by whoever connects to
        // it.
        QObject::connect(&service, &HotKeyService::triggered,
                         [&] { f.engine->toggle(StartTrigger::hotKey); });
        service.follow(*f.settings);

        platform.press();
        // Polled because the toggle runs on a later turn than press().
        QTRY_VERIFY(f.engine->state().isActive());
        platform.press();
        QTRY_VERIFY(f.engine->state().isInactive());

        // A paused session stops too.
        platform.press();
        QTRY_VERIFY(f.engine->state().isActive());
        f.engine->togglePause();
        QVERIFY(f.engine->state().isPaused());
        // A press on a paused session ends it; it does not resume it.
        platform.press();
        QTRY_VERIFY(f.engine->state().isInactive());
    }
};

QTEST_GUILESS_MAIN(TestHotKeyService)
#include "tst_hotkeyservice.moc"
