#pragma once

#include <QString>
#include <functional>

// The desktop's rules for synthetic pointer input.
class InputAccessPlatform {
public:
    virtual ~InputAccessPlatform() = default;
    // First access test: synthetic input through the X server (XTEST).
    virtual bool preflightPostEventAccess() = 0;
    // Second access test: a usable Wayland path (the compositor's virtual pointer, a restorable
    // portal session, or /dev/uinput).
    virtual bool isTrusted() = 0;
    // Asks the desktop for access (the portal's consent dialog on Wayland; nothing on X11).
    virtual void requestPostEventAccess() = 0;
    // Opens the help for granting input access. Never runs a command built from text.
    virtual void openAccessSettings() = 0;
    // Starts a fresh instance of this program, then calls `done` on the main thread.
    virtual void launchNewInstance(std::function<void()> done) = 0;
    virtual void quit() = 0;
    virtual QString executablePath() = 0;
};
