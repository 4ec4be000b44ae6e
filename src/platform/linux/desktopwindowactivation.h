#pragma once

#include "windowactivation.h"

// On X11 the startup id goes on the window (_NET_STARTUP_ID), its time is the time of the
// activation request, and the launch's busy feedback is ended (the startup-notification
// "remove" message). On Wayland Qt hands the
// compositor the xdg-activation token it finds in XDG_ACTIVATION_TOKEN. Without a token, or on
// another platform, what Qt does alone.
class DesktopWindowActivation final : public WindowActivation {
public:
    void bringForward(QWindow& window, const ActivationToken& token) override;
};
