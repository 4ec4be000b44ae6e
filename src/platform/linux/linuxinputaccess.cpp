/*
 * Decides whether this process may post synthetic input, and starts what is needed to get that
 * right. The two checks split by session: preflightPostEventAccess() can be true only on X11,
 * isTrusted() only on Wayland. The compositor's virtual pointer makes the portal unnecessary, so
 * both the constructor and requestPostEventAccess() leave the portal alone while the pointer is
 * available. The rest opens the help page and replaces or ends the running instance.
 */
#include "linuxinputaccess.h"

#include "dbusservices.h"
#include "remotedesktopportal.h"
#include "uinputpointer.h"
#include "wlrvirtualpointer.h"
#include "x11connection.h"
#include "x11extensions.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QTimer>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
} // namespace

LinuxInputAccess::LinuxInputAccess(const DesktopSession& session, RemoteDesktopPortal* portal,
                                   const QUrl& helpPage, const QDBusConnection& bus,
                                   WlrVirtualPointer* virtualPointer)
    : m_session(session)
    , m_portal(portal)
    , m_virtualPointer(virtualPointer)
    , m_helpPage(helpPage)
    , m_bus(bus) {
    // Without a kept token the portal is not started here; that waits for
    // requestPostEventAccess().
    if (m_session.isWayland() && m_portal && m_portal->hasRestoreToken() && !hasVirtualPointer())
        m_portal->start();
}

bool LinuxInputAccess::preflightPostEventAccess() {
    if (!m_session.isX11())
        return false;
    // The display can be null even in an X11 session, so it is tested before the extension is
    // asked for.
    Display* display = X11Connection::display();
    return display && X11Extensions::hasXTest(display);
}

bool LinuxInputAccess::hasVirtualPointer() const {
    return m_virtualPointer && m_virtualPointer->isAvailable();
}

bool LinuxInputAccess::isTrusted() {
    if (!m_session.isWayland())
        return false;
    // Asked afresh on each call, so a portal session that ends or a device that becomes writable
    // shows in the next answer.
    return hasVirtualPointer() || (m_portal && m_portal->isActive()) || UInputPointer::isWritable();
}

void LinuxInputAccess::requestPostEventAccess() {
    // The compositor's virtual pointer needs no consent.
    if (m_session.isWayland() && m_portal && !hasVirtualPointer())
        m_portal->start();
}

void LinuxInputAccess::openAccessSettings() {
    const QString scheme = m_helpPage.scheme();
    if (!m_helpPage.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return;
    const QString address = m_helpPage.toString(QUrl::FullyEncoded);
    if (DBusServices::isPresent(m_bus, portalService)) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            portalService, portalPath, QStringLiteral("org.freedesktop.portal.OpenURI"),
            QStringLiteral("OpenURI"));
        // OpenURI takes the parent window, the address and the options, in this order.
        call << QString() << address << QVariantMap();
        m_bus.asyncCall(call);
        return;
    }
    // A fixed program with the address as its one argument; no shell sees the text.
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
}

// `done` runs from the event loop after this call has returned, so the caller can finish its own
// work before the instance goes.
void LinuxInputAccess::launchNewInstance(std::function<void()> done) {
    QProcess process;
    process.setProgram(executablePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in a copy of the environment: the new process sees this one's pid, while the current
    // process's own variables stay as they are.
    env.insert(QString::fromLatin1(relaunchVariable),
               QString::number(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(env);
    process.startDetached();
    // Whatever the outcome, this instance goes: the user asked for a fresh one.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(done));
}

void LinuxInputAccess::quit() {
    // exit, not quit: quit asks the windows to close first, and Tovani's only hide.
    QCoreApplication::exit(0);
}

QString LinuxInputAccess::executablePath() {
    return QCoreApplication::applicationFilePath();
}
