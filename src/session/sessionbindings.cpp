// How the engine follows the monitors and the settings while a session runs.
#include "sessioncontroller.h"

#include "appsettings.h"
#include "batterymonitor.h"
#include "clock.h"
#include "systemstatemonitor.h"

#include <memory>

namespace {
// Follows one setting: the current value is not delivered, a value equal to the previously
// delivered one is dropped, and the reaction runs on a later turn of the event loop, after the
// value is stored. The reaction reads the settings itself.
template <typename T>
void follow(AppSettings& settings, void (AppSettings::*changed)(T), SessionController* engine,
            void (*reaction)(SessionController&)) {
    auto last = std::make_shared<std::optional<std::decay_t<T>>>();
    QObject::connect(&settings, changed, engine, [engine, last, reaction](T value) {
        if (*last == value)
            return;
        *last = value;
        QMetaObject::invokeMethod(
            engine, [engine, reaction] { reaction(*engine); }, Qt::QueuedConnection);
    });
}
} // namespace

void SessionController::bind() {
    connect(&m_battery, &BatteryMonitor::refreshed, this, &SessionController::evaluatePower);
    connect(&m_battery, &BatteryMonitor::firstReadingSettled, this,
            &SessionController::continuePendingStart);
    connect(&m_system, &SystemStateMonitor::eventOccurred, this,
            &SessionController::handleSystemEvent);

    // The user picked a mode: a session of its own mode follows the choice from now on.
    follow(m_settings, &AppSettings::modeChanged, this, [](SessionController& e) {
        e.followChosenMode();
        if (e.m_state.isActive()) {
            e.disengage();
            e.engage();
        }
    });
    follow(m_settings, &AppSettings::intervalSecondsChanged, this, [](SessionController& e) {
        if (e.m_state.isActive() && e.mode() == OperatingMode::jiggler)
            e.setNextActionDate(e.publishNow() +
                                static_cast<double>(e.m_settings.intervalSeconds()));
    });
    follow(m_settings, &AppSettings::smartIdleThresholdChanged, this, [](SessionController& e) {
        if (e.mode() == OperatingMode::smart && e.m_state.isActive()) {
            e.disengage();
            e.engage();
        }
    });
    follow(m_settings, &AppSettings::sessionPresetChanged, this,
           [](SessionController& e) { e.applySelectedDuration(); });
    follow(m_settings, &AppSettings::customDurationMinutesChanged, this, [](SessionController& e) {
        if (e.m_settings.sessionPreset() == SessionPreset::custom)
            e.applySelectedDuration();
    });
    const auto power = [](SessionController& e) { e.evaluatePower(); };
    follow(m_settings, &AppSettings::pauseOnBatteryChanged, this, +power);
    follow(m_settings, &AppSettings::stopOnLowBatteryChanged, this, +power);
    follow(m_settings, &AppSettings::lowBatteryThresholdChanged, this, +power);
}

void SessionController::handleSystemEvent(SystemStateMonitor::Event event) {
    switch (event) {
    case SystemStateMonitor::Event::willSleep:
        if (m_state.isActive())
            pauseFor(PauseReason::systemSleep);
        break;
    case SystemStateMonitor::Event::didWake:
        if (m_state.isPausedFor(PauseReason::systemSleep))
            resume();
        evaluatePower();
        break;
    case SystemStateMonitor::Event::locked:
        if (m_state.isActive())
            pauseFor(PauseReason::screenLocked);
        break;
    case SystemStateMonitor::Event::unlocked:
        if (m_state.isPausedFor(PauseReason::screenLocked))
            resume();
        break;
    }
}
