#pragma once

#include "appsettings.h"
#include "batterymonitor.h"
#include "fakes.h"
#include "sessioncontroller.h"
#include "sessionholders.h"
#include "systemstatemonitor.h"
#include "tempstore.h"

#include <QCoreApplication>
#include <memory>

// A session engine over fakes, on a private settings store, with notifications on.
struct EngineFixture {
    TempStore store;
    FakeClock clock;
    FakePowerPlatform power;
    FakePointer pointer;
    FakeIdle idle;
    FakePowerSource powerSource;
    FakeInputAccess access;
    FakePrompt prompt;
    FakeNotifications notifier;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<BatteryMonitor> battery;
    std::unique_ptr<SystemStateMonitor> system;
    std::unique_ptr<PermissionsService> permissions;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<SessionController> engine;
    // What holds automatic sessions; their mode and length as `automatic` says.
    SessionHolders::Choice automatic;
    std::unique_ptr<SessionHolders> holders;
    // A window showing the figures: the engine ticks once a second.
    SessionController::SecondsWatch watch;

    // With `batteryRead` false the power sources give no reading until the test provides one
    // (deliverBatteryReading), as when the desktop answers late. With `watched` false nothing
    // shows the seconds, and the engine only wakes when something is due (live()).
    explicit EngineFixture(bool batteryRead = true, bool watched = true) {
        settings = store.makeSettings();
        settings->setNotificationsEnabled(true);
        if (!batteryRead)
            powerSource.current.reset();
        battery = std::make_unique<BatteryMonitor>(powerSource);
        system = std::make_unique<SystemStateMonitor>();
        permissions = std::make_unique<PermissionsService>(access, prompt, clock);
        notifications = std::make_unique<NotificationService>(*settings, notifier);
        engine = std::make_unique<SessionController>(
            SessionDependencies{*settings, *battery, *system, *permissions, *notifications, power,
                                pointer, idle, clock});
        holders = std::make_unique<SessionHolders>(*engine, [this] { return automatic; });
        if (watched)
            watch = engine->watchSeconds();
    }

    // Lets queued settings reactions run.
    static void settle() { QCoreApplication::processEvents(); }

    // Advances the clock and ticks.
    void tickAfter(double seconds) {
        clock.advance(seconds);
        engine->tick();
    }

    // Lets `seconds` of awake time pass as the program lives it without a watcher: the engine
    // wakes at each moment it asked for. Returns the number of wake-ups.
    int live(double seconds) {
        const double end = clock.mono + seconds;
        int wakeUps = 0;
        // Bounded, so that an engine that keeps asking for "now" fails instead of hanging.
        while (wakeUps < 1'000'000) {
            const auto at = engine->nextWakeUp();
            if (!at || *at > end)
                break;
            clock.advance(std::max(*at - clock.mono, 0.0));
            engine->wakeUp();
            ++wakeUps;
        }
        clock.advance(end - clock.mono);
        return wakeUps;
    }

    void setBattery(std::optional<int> percent, bool onBattery) {
        powerSource.setBattery(percent, onBattery);
        battery->refresh();
    }

    // The platform's first answer arriving later: the monitor reads it on a later turn.
    void deliverBatteryReading(std::optional<int> percent, bool onBattery) {
        powerSource.setBattery(percent, onBattery);
        powerSource.changed();
        settle();
    }

    QStringList titles() const {
        QStringList list;
        for (const auto& n : notifier.posted)
            list << n.title;
        return list;
    }
};
