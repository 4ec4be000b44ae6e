#pragma once

#include "appsettings.h"
#include "batterymonitor.h"
#include "fakes.h"
#include "sessioncontroller.h"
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

    // With `batteryRead` false the power sources give no reading until the test provides one
    // (deliverBatteryReading), as when the desktop answers late.
    explicit EngineFixture(bool batteryRead = true) {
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
    }

    // Lets queued settings reactions run.
    static void settle() { QCoreApplication::processEvents(); }

    // Advances the clock and ticks.
    void tickAfter(double seconds) {
        clock.advance(seconds);
        engine->tick();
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
