#pragma once

#include <optional>

// Seconds since the user's last input of any kind (keys, pointer, scrolling), answered at once
// from what the source knows. None when nothing can tell: the idle time is then unknown, never
// taken as 0.
class IdleTimeSource {
public:
    virtual ~IdleTimeSource() = default;
    virtual std::optional<double> secondsSinceLastInput() = 0;
};
