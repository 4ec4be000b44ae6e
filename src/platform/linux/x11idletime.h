#pragma once

#include "idletimesource.h"

// Idle time from the X server's screen-saver extension (MIT-SCREEN-SAVER): one quick
// round trip to the local server. None without the shared X connection or the extension.
class X11IdleTime final : public IdleTimeSource {
public:
    std::optional<double> secondsSinceLastInput() override;
};
