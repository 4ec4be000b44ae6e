/*
 * Carries out one portal call and delivers its outcome once, whether that is a Response signal or
 * an error of the call itself. send() creates an object owned by the context, subscribes to the
 * expected request path and then makes the call. Both outcomes meet in finish(), which
 * unsubscribes, schedules the object's deletion and runs the callback.
 */
#include "portalrequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The method call only creates the request; the user's answer may take much longer.
constexpr int callTimeoutMs = 5000;
} // namespace

bool PortalReply::portalMissing() const {
    // Other errors, such as a timeout, do not count as missing, so a caller may try again later.
    return callError == QDBusError::ServiceUnknown || callError == QDBusError::UnknownMethod ||
           callError == QDBusError::UnknownInterface || callError == QDBusError::UnknownObject;
}

QString PortalRequest::newToken() {
    // The counter is shared by the whole process and has no lock, so tokens must be drawn from one
    // thread. The first is "tovani1".
    static quint32 serial = 0;
    return QStringLiteral("tovani%1").arg(++serial);
}

QString PortalRequest::pathText(const QVariant& value) {
    // An object path does not convert with toString(), which would give an empty text.
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

PortalRequest::PortalRequest(const QDBusConnection& bus, QObject* context,
                             std::function<void(const PortalReply&)> done)
    : QObject(context)
    , m_bus(bus)
    , m_done(std::move(done)) {}

void PortalRequest::send(const QDBusConnection& bus, const QString& interface,
                         const QString& method, QVariantList arguments, QVariantMap options,
                         QObject* context, std::function<void(const PortalReply&)> done) {
    auto* request = new PortalRequest(bus, context, std::move(done));
    const QString token = newToken();
    // The portal builds the path from the bus name without its colon and with dots replaced:
    // ":1.42" and token "tovani7" give a path ending in "/request/1_42/tovani7".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    request->listenAt(QStringLiteral("%1/request/%2/%3").arg(path, sender, token));

    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request,
            [request](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                // A failed call brings no Response signal, so the request ends here, with the
                // response code left at 2.
                if (reply.isError()) {
                    PortalReply failed;
                    failed.callError = reply.error().type();
                    request->finish(failed);
                } else if (reply.value().path() != request->m_requestPath) {
                    request->listenAt(reply.value().path());
                }
            });
}

void PortalRequest::listenAt(const QString& requestPath) {
    const QString member = QStringLiteral("Response");
    // Leaves the old path first, so the object listens to one path at a time and finish() has one
    // to disconnect.
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(service, m_requestPath, requestInterface, member, this,
                         SLOT(handleResponse(uint, QVariantMap)));
    m_requestPath = requestPath;
    m_bus.connect(service, m_requestPath, requestInterface, member, this,
                  SLOT(handleResponse(uint, QVariantMap)));
}

void PortalRequest::handleResponse(uint response, const QVariantMap& results) {
    finish(PortalReply{response, results, QDBusError::NoError});
}

void PortalRequest::finish(const PortalReply& reply) {
    // The first outcome wins; a late error or second signal before the deletion is ignored.
    if (m_finished)
        return;
    m_finished = true;
    m_bus.disconnect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                     SLOT(handleResponse(uint, QVariantMap)));
    // Deferred because this runs inside the object's own slot or reply handler. Moving the
    // callback into a local variable keeps it alive even if it destroys this object.
    deleteLater();
    // The answer may end the owner, and this request with it.
    if (auto done = std::move(m_done))
        done(reply);
}
