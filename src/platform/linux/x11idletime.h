#pragma once

#include "idletimesource.h"

#include <optional>

// Idle time from the X server's screen-saver extension (MIT-SCREEN-SAVER).
class X11IdleTime final : public IdleTimeSource {
public:
    // None without the shared X connection or the extension.
    std::optional<double> query();
    double secondsSinceLastInput() override { return query().value_or(0.0); }
};
