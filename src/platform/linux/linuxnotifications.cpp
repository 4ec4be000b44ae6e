/*
 * Sends desktop notifications over the session bus and treats a server that answers as permission
 * to post. post() sends and forgets, while requestAuthorization() reports later through its
 * callback.
 */
#include "linuxnotifications.h"

#include "dbusservices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {
const QString path = QStringLiteral("/org/freedesktop/Notifications");
constexpr int authorizationTimeoutMs = 5000;
} // namespace

LinuxNotifications::LinuxNotifications(QDBusConnection sessionBus)
    : m_bus(std::move(sessionBus)) {}

void LinuxNotifications::post(const QString& title, const QString& body) {
    QDBusMessage notify = QDBusMessage::createMethodCall(
        DBusServices::notifications, path, DBusServices::notifications, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), DBusServices::appId},
        {QStringLiteral("suppress-sound"), true},
    };
    // The order and integer types must match Notify's signature: application name, id to replace
    // (0 for none), icon, title, body, actions, hints, and a timeout where -1 leaves the duration
    // to the server.
    notify.setArguments({DBusServices::appName, quint32(0), DBusServices::appId, title, body,
                         QStringList(), hints, qint32(-1)});
    m_bus.call(notify, QDBus::NoBlock);
}

void LinuxNotifications::requestAuthorization(std::function<void(bool)> done) {
    const QDBusMessage ask = QDBusMessage::createMethodCall(DBusServices::notifications, path,
                                                            DBusServices::notifications,
                                                            QStringLiteral("GetServerInformation"));
    // The watcher has no parent and deletes itself after answering, so `done` is called even if
    // this object has gone by then.
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(ask, authorizationTimeoutMs), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, done = std::move(done)] {
                         // A timeout counts as an error, so a server silent for 5000 ms gives
                         // false.
                         done(!watcher->isError());
                         watcher->deleteLater();
                     });
}
