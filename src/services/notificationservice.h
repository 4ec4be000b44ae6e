#pragma once

#include "notificationplatform.h"

#include <QObject>
#include <QString>
#include <functional>

class AppSettings;

// Posts Tovani's notifications while the user has them turned on.
class NotificationService : public QObject {
    Q_OBJECT

public:
    NotificationService(AppSettings& settings, NotificationPlatform& platform,
                        QObject* parent = nullptr);

    void post(const QString& title, const QString& body);
    // `completion` runs exactly once, on the main thread.
    void requestAuthorization(std::function<void(bool)> completion);

private:
    AppSettings& m_settings;
    NotificationPlatform& m_platform;
};
