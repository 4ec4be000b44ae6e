#pragma once

#include "commandrequest.h"

#include <QDBusConnection>

// The command line as a client of the running Tovani's session: --status, --watch, --start,
// --stop, --while and --run, carried out by this process (with a QCoreApplication) over the
// session bus. Each gives the process's exit status; --watch runs until it is interrupted.
namespace ClientCommands {
inline constexpr int unreachable = 1;
inline constexpr int noSession = 3;
inline constexpr int usageError = 2;

int run(const CommandRequest::Client& request, QDBusConnection bus);
} // namespace ClientCommands
