#include "remotedesktopportal.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// Portals send the session handle as a string or as an object path.
QString pathText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}
} // namespace

RemoteDesktopPortal::RemoteDesktopPortal(const QString& tokenFile, const QDBusConnection& bus,
                                         QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_tokenFile(tokenFile) {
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
    if (m_state == State::active || m_state == State::starting || !m_bus.isConnected())
        return;
    setState(State::starting);
    m_sessionHandle.clear();
    request(Step::createSession, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"),
              QStringLiteral("tovani%1").arg(++m_tokenCounter)}});
}

void RemoteDesktopPortal::request(Step step, const QString& method, QVariantList args,
                                  QVariantMap options) {
    m_step = step;
    const QString token = QStringLiteral("tovani%1").arg(++m_tokenCounter);
    options.insert(QStringLiteral("handle_token"), token);
    // The portal answers on a request object whose path follows from our name and the token;
    // listening before the call keeps a quick answer from being missed.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    watchRequest(
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    args << options;
    call.setArguments(args);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            setState(State::failed);
            return;
        }
        // Older portals choose the request path themselves.
        if (reply.value().path() != m_requestPath)
            watchRequest(reply.value().path());
    });
}

void RemoteDesktopPortal::watchRequest(const QString& requestPath) {
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                         SLOT(handleResponse(uint, QVariantMap)));
    m_requestPath = requestPath;
    m_bus.connect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                  SLOT(handleResponse(uint, QVariantMap)));
}

void RemoteDesktopPortal::handleResponse(uint response, const QVariantMap& results) {
    if (m_state != State::starting)
        return;
    if (response != 0) {
        // A kept token that no longer restores anything must not be offered again.
        if (m_step != Step::createSession && hasRestoreToken())
            keepRestoreToken(QString());
        setState(State::failed);
        return;
    }
    switch (m_step) {
    case Step::createSession: {
        m_sessionHandle = pathText(results.value(QStringLiteral("session_handle")));
        m_bus.connect(service, m_sessionHandle, sessionInterface, QStringLiteral("Closed"), this,
                      SLOT(handleSessionClosed()));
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
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                       QStringLiteral("NotifyPointerMotion"));
    call << QVariant::fromValue(QDBusObjectPath(m_sessionHandle)) << QVariantMap() << dx << dy;
    return m_bus.send(call);
}

void RemoteDesktopPortal::setState(State state) {
    if (m_state == state)
        return;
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
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token.toUtf8());
    file.commit();
}
