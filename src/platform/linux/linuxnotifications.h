#pragma once

#include "notificationservice.h"

#include <QDBusConnection>

// Notifications through org.freedesktop.Notifications: each one new (replaces nothing), no
// sound, tied to Tovani's desktop entry. Calls never wait for the server.
class LinuxNotifications final : public NotificationPlatform {
public:
    explicit LinuxNotifications(QDBusConnection sessionBus);

    void post(const QString& title, const QString& body) override;
    // Granted when a notification server answers GetServerInformation.
    void requestAuthorization(std::function<void(bool)> done) override;

private:
    QDBusConnection m_bus;
};
