#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QVariantMap>
#include <functional>

// The answer to one portal request: the Response signal's code and results, or the error of the
// call itself (then `response` is 2, "ended otherwise").
struct PortalReply {
    uint response = 2;
    QVariantMap results;
    QDBusError::ErrorType callError = QDBusError::NoError;

    bool succeeded() const { return response == 0; }
    // The desktop has no such portal (or no portal at all).
    bool portalMissing() const;
};

// One call to the desktop portal whose answer comes later on an org.freedesktop.portal.Request
// object. The request path follows from our bus name and a token, so the helper listens there
// before calling and misses no quick answer; an older portal that chooses another path is
// followed there. `done` runs once, on the main thread, unless `context` is gone by then.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

    static void send(const QDBusConnection& bus, const QString& interface, const QString& method,
                     QVariantList arguments, QVariantMap options, QObject* context,
                     std::function<void(const PortalReply&)> done);

    // A fresh token for handle_token and session_handle_token options.
    static QString newToken();
    // Portals send object paths (session handles) as strings or as object paths.
    static QString pathText(const QVariant& value);

private slots:
    void handleResponse(uint response, const QVariantMap& results);

private:
    PortalRequest(const QDBusConnection& bus, QObject* context,
                  std::function<void(const PortalReply&)> done);
    void listenAt(const QString& requestPath);
    void finish(const PortalReply& reply);

    QDBusConnection m_bus;
    QString m_requestPath;
    std::function<void(const PortalReply&)> m_done;
    bool m_finished = false;
};
