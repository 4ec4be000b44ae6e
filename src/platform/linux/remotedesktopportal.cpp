/*
 * Takes a portal session through CreateSession, SelectDevices and Start, sending each request from
 * the handler of the reply before it, then sends pointer motion over that session. The state is
 * the gate: replies count only while starting, and motion goes out only while active. The session
 * handle from the first reply is passed to the later calls. The restore token read at construction
 * goes out with SelectDevices and is replaced by whatever Start returns.
 */
#include "remotedesktopportal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
} // namespace

RemoteDesktopPortal::RemoteDesktopPortal(const QString& tokenFile, const QDBusConnection& bus,
                                         QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_tokenFile(tokenFile) {
    // Without a readable file the token stays empty, and SelectDevices is then sent without one.
    QFile file(m_tokenFile);
    if (file.open(QIODevice::ReadOnly))
        m_restoreToken = QString::fromUtf8(file.read(4096)).trimmed();
}

QString RemoteDesktopPortal::defaultTokenFile() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/tovani/remote-desktop-token");
}

void RemoteDesktopPortal::start() {
    // Both idle and failed may start again. Without a bus the state stays as it was and no signal
    // comes.
    if (m_state == State::active || m_state == State::starting || !m_bus.isConnected())
        return;
    setState(State::starting);
    m_sessionHandle.clear();
    request(Step::createSession, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}});
}

void RemoteDesktopPortal::request(Step step, const QString& method, QVariantList args,
                                  QVariantMap options) {
    // The step travels in the callback, so that handleReply knows which request was answered and
    // what to send next.
    PortalRequest::send(m_bus, interface, method, std::move(args), std::move(options), this,
                        [this, step](const PortalReply& reply) { handleReply(step, reply); });
}

void RemoteDesktopPortal::handleReply(Step step, const PortalReply& reply) {
    // A session closed midway has set the state to idle; a reply still on its way must not carry
    // the chain on.
    if (m_state != State::starting)
        return;
    if (!reply.succeeded()) {
        // A kept token that no longer restores anything must not be offered again.
        if (step != Step::createSession && hasRestoreToken() &&
            reply.callError == QDBusError::NoError)
            keepRestoreToken(QString());
        setState(State::failed);
        return;
    }
    const QVariantMap& results = reply.results;
    switch (step) {
    case Step::createSession: {
        m_sessionHandle = PortalRequest::pathText(results.value(QStringLiteral("session_handle")));
        // Connected before SelectDevices goes out, so that a close during the remaining steps is
        // noticed too.
        m_bus.connect(PortalRequest::service, m_sessionHandle, sessionInterface,
                      QStringLiteral("Closed"), this, SLOT(handleSessionClosed()));
        QVariantMap options{{QStringLiteral("types"), pointerDevice},
                            {QStringLiteral("persist_mode"), persistUntilRevoked}};
        if (hasRestoreToken())
            options.insert(QStringLiteral("restore_token"), m_restoreToken);
        request(Step::selectDevices, QStringLiteral("SelectDevices"),
                {QVariant::fromValue(QDBusObjectPath(m_sessionHandle))}, options);
        break;
    }
    case Step::selectDevices:
        request(Step::start, QStringLiteral("Start"),
                {QVariant::fromValue(QDBusObjectPath(m_sessionHandle)), QString()}, {});
        break;
    case Step::start:
        // Each start hands out a new single-use token.
        keepRestoreToken(results.value(QStringLiteral("restore_token")).toString());
        // The granted devices are a bit mask: 3 & 2 is 2, so active; 1 & 2 is 0, so failed. A
        // missing entry reads as 0 and fails too.
        setState((results.value(QStringLiteral("devices")).toUInt() & pointerDevice)
                     ? State::active
                     : State::failed);
        break;
    }
}

void RemoteDesktopPortal::handleSessionClosed() {
    m_sessionHandle.clear();
    setState(State::idle);
}

bool RemoteDesktopPortal::notifyPointerMotion(double dx, double dy) {
    if (m_state != State::active)
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path, interface,
                                       QStringLiteral("NotifyPointerMotion"));
    call << QVariant::fromValue(QDBusObjectPath(m_sessionHandle)) << QVariantMap() << dx << dy;
    // True means the message was queued for sending; no reply is awaited.
    return m_bus.send(call);
}
void RemoteDesktopPortal::setState(State state) {
    if (m_state == state)
        return;
    // Stored before the signal, so that a slot calling state() sees the new value.
    m_state = state;
    emit stateChanged(state);
}

void RemoteDesktopPortal::keepRestoreToken(const QString& token) {
    m_restoreToken = token;
    if (token.isEmpty()) {
        QFile::remove(m_tokenFile);
        return;
    }
    QDir().mkpath(QFileInfo(m_tokenFile).absolutePath());
    QSaveFile file(m_tokenFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Set before the token is written, so that its text never lies in a file others may read. The
    // old file stays whole until commit() replaces it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token.toUtf8());
    file.commit();
}
