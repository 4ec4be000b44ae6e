#pragma once

#include <QString>
#include <functional>

// The program's one log channel: the systemd journal with subsystem "app.tovani.Tovani" and
// category "diagnostics", or standard error where there is no journal.
namespace Diagnostics {

void log(const QString& message);
inline const char* boolText(bool value) {
    return value ? "true" : "false";
}

// Tests capture the lines; pass an empty function to restore the journal.
void setSinkForTesting(std::function<void(const QString&)> sink);

} // namespace Diagnostics
