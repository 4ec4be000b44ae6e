/*
 * Finds out whether a server is listening on a Unix socket by connecting to it and closing the
 * connection again.
 */
#include "unixsocket.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace UnixSocket {

bool acceptsConnections(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    // The name must leave room for the closing zero byte: with Linux's 108 bytes, 107 fit and 108
    // are refused.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

} // namespace UnixSocket
