#pragma once

#include <QObject>
#include <QString>

class LoginItemPlatform;

// Launch at login. Keeps nothing of its own: the desktop's registration is the only record, so
// every question reads it again and a view shows what the desktop really holds.
class LoginItemService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canOpenLoginItemsSettings READ canOpenLoginItemsSettings CONSTANT)

public:
    explicit LoginItemService(LoginItemPlatform& platform, QObject* parent = nullptr);
    ~LoginItemService() override;

    // Registers or unregisters this program. Empty on success, else the failure's description.
    Q_INVOKABLE QString setEnabled(bool enabled);
    Q_INVOKABLE bool isEnabled() const;
    // Registered, but the user still has to allow it before it takes effect.
    Q_INVOKABLE bool requiresApproval() const;
    Q_INVOKABLE void openLoginItemsSettings();
    bool canOpenLoginItemsSettings() const;

signals:
    // The registration may have changed: read it again.
    void statusChanged();

private:
    LoginItemPlatform& m_platform;
};
