#pragma once

#include <functional>
#include <optional>

// Seconds since the user's last input of any kind (keys, pointer, scrolling), answered at once
// from what the source knows. None when nothing can tell: the idle time is then unknown, never
// taken as 0.
class IdleTimeSource {
public:
    virtual ~IdleTimeSource() = default;
    virtual std::optional<double> secondsSinceLastInput() = 0;

    // Where the platform raises them, an alarm instead of polling: once set, `changed` is called
    // when the idle time reaches `threshold` seconds and, after that, at the next input, each
    // time, until the alarm is set anew or cleared with none. False where this source raises no
    // alarms: the caller then reads the idle time at the moments it needs.
    virtual bool setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) {
        (void)threshold;
        (void)changed;
        return false;
    }
};
