#pragma once

#include <QString>
#include <functional>

// The desktop's notification server.
class NotificationPlatform {
public:
    virtual ~NotificationPlatform() = default;
    // Shows one notification, distinct from every other, without sound. Never blocks.
    virtual void post(const QString& title, const QString& body) = 0;
    // Calls `done` once, later, on the main thread: whether notifications can be shown.
    virtual void requestAuthorization(std::function<void(bool)> done) = 0;
};
