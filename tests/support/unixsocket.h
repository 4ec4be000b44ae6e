#pragma once

#include <QString>

namespace UnixSocket {
// Whether a server takes connections at the socket `path`: its file is there from the moment it
// is bound, connections are taken only once the server listens.
bool acceptsConnections(const QString& path);
} // namespace UnixSocket
