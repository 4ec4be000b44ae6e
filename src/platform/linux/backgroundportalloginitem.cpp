/*
 * Keeps a login item status from portal answers that arrive later. Setting it numbers the request,
 * stores a provisional status and sends; the answer then replaces that status and calls
 * statusChanged. The request function is passed in, and portalRequest builds the one that uses
 * D-Bus.
 */
#include "backgroundportalloginitem.h"

#include "portalrequest.h"

#include <QCoreApplication>

BackgroundPortalLoginItem::BackgroundPortalLoginItem(Request request)
    : m_request(std::move(request)) {}

BackgroundPortalLoginItem::Request BackgroundPortalLoginItem::portalRequest(QDBusConnection bus) {
    return [bus](const QVariantMap& options, Answer answered) {
        PortalRequest::send(bus, QStringLiteral("org.freedesktop.portal.Background"),
                            QStringLiteral("RequestBackground"), {QString()}, options, nullptr,
                            [answered = std::move(answered)](const PortalReply& reply) {
                                answered(reply.response, reply.results);
                            });
    };
}

std::optional<QString> BackgroundPortalLoginItem::setRegistered(bool registered) {
    // Numbers the request so that a late answer can be told apart: after on (1) and then off (2),
    // answer 1 no longer matches and is dropped.
    const quint64 request = ++m_requests;
    // Asked, not yet allowed: the user decides in the portal's dialog.
    m_status = registered ? Status::requiresApproval : Status::notRegistered;
    const QVariantMap options{
        {QStringLiteral("reason"),
         QCoreApplication::translate("BackgroundPortalLoginItem", "Launch Tovani at login")},
        {QStringLiteral("autostart"), registered},
        {QStringLiteral("commandline"), QStringList{QStringLiteral("tovani")}},
        {QStringLiteral("dbus-activatable"), false},
    };
    // The weak pointer is checked before `this` is touched, because the answer can outlive the
    // object.
    m_request(options, [this, alive = std::weak_ptr<int>(m_lifetime), request,
                        registered](uint response, const QVariantMap& results) {
        if (alive.lock())
            answer(request, registered, response, results);
    });
    return std::nullopt;
}

void BackgroundPortalLoginItem::answer(quint64 request, bool registered, uint response,
                                       const QVariantMap& results) {
    if (request != m_requests)
        return;
    // Response 0 only means the portal answered; both results must also be true, and a missing one
    // reads as false.
    const bool allowed = response == 0 && results.value(QStringLiteral("background")).toBool() &&
                         results.value(QStringLiteral("autostart")).toBool();
    // After switching off, the status is notRegistered whatever the portal answered.
    if (!registered)
        m_status = Status::notRegistered;
    else
        m_status = allowed ? Status::enabled : Status::requiresApproval;
    if (statusChanged)
        statusChanged();
}
