/*
 * Opens the file here and hands the descriptor to the portal. xdg-open gets the path instead when
 * the file cannot be opened, the session bus is not connected or the portal call ends in an error.
 * The call is asynchronous, so that last fallback runs on a later turn of the event loop.
 */
#include "desktopfileopener.h"

#include "diagnostics.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <unistd.h>

namespace {
void openWithXdgOpen(const QString& path) {
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
        Diagnostics::log(QStringLiteral("cannot open %1: xdg-open did not start").arg(path));
}
} // namespace

DesktopFileOpener::DesktopFileOpener(QDBusConnection sessionBus)
    : m_bus(std::move(sessionBus)) {}

void DesktopFileOpener::open(const QString& path) {
    // Close-on-exec keeps the descriptor out of programs started while it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !m_bus.isConnected()) {
        if (fd >= 0)
            ::close(fd);
        openWithXdgOpen(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    // The descriptor object keeps its own copy.
    call.setArguments({QString(), QVariant::fromValue(QDBusUnixFileDescriptor(fd)), QVariantMap()});
    ::close(fd);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), &m_calls);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         // No error means that the portal took the request, not that an
                         // application has shown the file.
                         if (finished->isError())
                             openWithXdgOpen(path);
                     });
}
