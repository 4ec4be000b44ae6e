/*
 * Passes a notification on only while the settings allow it, and turns the platform's answer about
 * authorization into one queued call. The setting is read at every post, but plays no part in
 * asking for authorization.
 */
#include "notificationservice.h"

#include "appsettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

NotificationService::NotificationService(AppSettings& settings, NotificationPlatform& platform,
                                         QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_platform(platform) {}

void NotificationService::post(const QString& title, const QString& body) {
    if (!m_settings.notificationsEnabled())
        return;
    m_platform.post(title, body);
}

void NotificationService::requestAuthorization(std::function<void(bool)> completion) {
    // Whatever the platform does, the caller hears exactly once, on a later turn.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(completion));
    QPointer<NotificationService> self(this);
    m_platform.requestAuthorization([self, pending](bool granted) {
        if (!*pending)
            return;
        // Emptied before the call is queued, so a second answer finds nothing: of true followed by
        // false, only the true is delivered.
        auto callback = std::exchange(*pending, nullptr);
        QMetaObject::invokeMethod(
            self ? static_cast<QObject*>(self.data()) : QCoreApplication::instance(),
            [callback, granted] { callback(granted); }, Qt::QueuedConnection);
    });
}
