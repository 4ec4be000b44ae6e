#pragma once

#include <QObject>
#include <QString>
#include <functional>

class AppSettings;

// The desktop's notification server.
class NotificationPlatform {
public:
    virtual ~NotificationPlatform() = default;
    // Shows one notification, distinct from every other, without sound. Never blocks.
    virtual void post(const QString& title, const QString& body) = 0;
    // Calls `done` once, later, on the main thread: whether notifications can be shown.
    virtual void requestAuthorization(std::function<void(bool)> done) = 0;
};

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
