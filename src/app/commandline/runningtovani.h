#pragma once

#include <QDBusConnection>
#include <QVariantMap>

struct CommandRequest;

// The Tovani that already runs in this session, reached over the session bus.
namespace RunningTovani {
inline constexpr int unreachable = 1;

bool exists(QDBusConnection bus);
// Hands the request's actions to it in their order, or asks it to show itself when there are
// none, each with `platformData` (the desktop's activation token for this launch, so that a
// window it shows may come forward). 0 when it took them all; `unreachable`, with a line on
// standard error, when it could not be reached or refused one.
int deliver(QDBusConnection bus, const CommandRequest& request,
            const QVariantMap& platformData = {});
} // namespace RunningTovani
