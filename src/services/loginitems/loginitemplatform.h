#pragma once

#include <QString>
#include <functional>
#include <optional>

// Where the desktop keeps the programs it starts at login, as seen by this program.
class LoginItemPlatform {
public:
    // The registration of this program.
    enum class Status { notRegistered, enabled, requiresApproval, notFound };

    virtual ~LoginItemPlatform() = default;

    // Registers (true) or unregisters (false) this program. None on success, else what went
    // wrong, in words ("Permission denied").
    virtual std::optional<QString> setRegistered(bool registered) = 0;
    // Read anew at every call: the user may change it behind the program's back.
    virtual Status status() = 0;
    // Whether openSettings() has a place to open.
    virtual bool canOpenSettings() = 0;
    // Opens the desktop's list of programs started at login.
    virtual void openSettings() = 0;

    // Called on the main thread when the status changed without a call here (an answer the
    // desktop gave later).
    std::function<void()> statusChanged;
};
