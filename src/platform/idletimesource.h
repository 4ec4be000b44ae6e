#pragma once

// Seconds since the user's last input of any kind (keys, pointer, scrolling).
class IdleTimeSource {
public:
    virtual ~IdleTimeSource() = default;
    virtual double secondsSinceLastInput() = 0;
};
