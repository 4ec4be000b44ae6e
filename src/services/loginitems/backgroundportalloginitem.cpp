/*
 * Asks the desktop portal to start the program at login and keeps the status the answers lead to.
 * setRegistered() sets a provisional status and passes the options to m_request; the function made
 * by portalRequest() sends them over D-Bus and leaves a PendingRequest waiting for the Response
 * signal. That signal, or a failed call, comes back through the callback to answer(), which
 * settles the status and calls statusChanged. Since the outcome comes later, setRegistered()
 * itself reports no failure.
 */
#include "backgroundportalloginitem.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Waits for the Response of one portal request at its object path, then ends itself.
class PendingRequest : public QObject {
    Q_OBJECT

public:
    PendingRequest(QDBusConnection bus, BackgroundPortalLoginItem::Answer answered)
        : m_bus(std::move(bus))
        , m_answered(std::move(answered)) {}

    void listenAt(const QString& path) {
        // Only one path is listened at: the old one is dropped when the request moves.
        if (!m_path.isEmpty())
            m_bus.disconnect(portalService, m_path, requestInterface, QStringLiteral("Response"),
                             this, SLOT(respond(uint, QVariantMap)));
        m_path = path;
        m_bus.connect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                      SLOT(respond(uint, QVariantMap)));
    }
    QString path() const { return m_path; }

public slots:
    void respond(uint response, const QVariantMap& results) {
        m_bus.disconnect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                         SLOT(respond(uint, QVariantMap)));
        deleteLater();
        // Emptying m_answered makes a second call do nothing: deleteLater() acts only later, so
        // the object can still be reached until then.
        if (auto answered = std::exchange(m_answered, nullptr))
            answered(response, results);
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    BackgroundPortalLoginItem::Answer m_answered;
};
} // namespace

BackgroundPortalLoginItem::BackgroundPortalLoginItem(Request request)
    : m_request(std::move(request)) {}

BackgroundPortalLoginItem::Request BackgroundPortalLoginItem::portalRequest(QDBusConnection bus) {
    return [bus](const QVariantMap& options, Answer answered) {
        // Static, so that tokens, and with them the request paths, differ between calls.
        static quint32 serial = 0;
        const QString token = QStringLiteral("tovani_background%1").arg(++serial);
        auto* pending = new PendingRequest(bus, std::move(answered));
        // Listening where the answer will come before asking, so that no quick answer is lost.
        QString sender = bus.baseService().mid(1);
        // ":1.42" becomes "1_42", so the first request is answered at
        // "/org/freedesktop/portal/desktop/request/1_42/tovani_background1".
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        pending->listenAt(QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token));

        QVariantMap withToken = options;
        withToken.insert(QStringLiteral("handle_token"), token);
        QDBusMessage call = QDBusMessage::createMethodCall(
            portalService, portalPath, QStringLiteral("org.freedesktop.portal.Background"),
            QStringLiteral("RequestBackground"));
        call.setArguments({QString(), withToken});
        // A child of `pending`, so that it goes with it when the Response comes before the call's
        // reply.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), pending);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending,
                         [pending](QDBusPendingCallWatcher* finished) {
                             finished->deleteLater();
                             const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                             // A failed call brings no Response, so it is answered here; 2 is the
                             // portal's code for a request that ended otherwise than by success or
                             // the user's cancelling.
                             if (reply.isError())
                                 pending->respond(2, {});
                             else if (reply.value().path() != pending->path())
                                 pending->listenAt(reply.value().path()); // an older portal
                         });
    };
}

std::optional<QString> BackgroundPortalLoginItem::setRegistered(bool registered) {
    // Switching on and then off gives the two requests different numbers; a late answer to the
    // first no longer equals m_requests, and answer() drops it.
    const quint64 request = ++m_requests;
    // Asked, not yet allowed: the user decides in the portal's dialog.
    m_status = registered ? Status::requiresApproval : Status::notRegistered;
    const QVariantMap options{
        {QStringLiteral("reason"), QStringLiteral("Launch Tovani at login")},
        {QStringLiteral("autostart"), registered},
        {QStringLiteral("commandline"), QStringList{QStringLiteral("tovani")}},
        {QStringLiteral("dbus-activatable"), false},
    };
    m_request(options, [this, alive = std::weak_ptr<int>(m_lifetime), request,
                        registered](uint response, const QVariantMap& results) {
        // The answer can come after this object is gone; the weak pointer then no longer locks and
        // `this` is not touched.
        if (alive.lock())
            answer(request, registered, response, results);
    });
    return std::nullopt;
}

void BackgroundPortalLoginItem::answer(quint64 request, bool registered, uint response,
                                       const QVariantMap& results) {
    if (request != m_requests)
        return;
    // A key missing from the results reads as false. When registering, response 0 with background
    // true but autostart false leaves requiresApproval.
    const bool allowed = response == 0 && results.value(QStringLiteral("background")).toBool() &&
                         results.value(QStringLiteral("autostart")).toBool();
    if (!registered)
        m_status = Status::notRegistered;
    else
        m_status = allowed ? Status::enabled : Status::requiresApproval;
    if (statusChanged)
        statusChanged();
}

#include "backgroundportalloginitem.moc"
