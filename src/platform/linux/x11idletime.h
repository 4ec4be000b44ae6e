#pragma once

#include "idletimesource.h"
#include "x11idlealarm.h"

#include <memory>

// Idle time from the X server's screen-saver extension (MIT-SCREEN-SAVER): one quick
// round trip to the local server. None without the shared X connection or the extension.
// Alarms on the server's IDLETIME counter, where it has one.
class X11IdleTime final : public IdleTimeSource {
public:
    X11IdleTime();
    ~X11IdleTime() override;

    std::optional<double> secondsSinceLastInput() override;
    bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) override;

private:
    std::unique_ptr<X11IdleAlarm> m_alarm;
    bool m_alarmTried = false;
};
