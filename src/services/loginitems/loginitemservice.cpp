/*
 * Passes login item calls on to the platform and turns its status callback into a Qt signal; no
 * status is stored here, each question is put to the platform.
 */
#include "loginitemservice.h"

#include "loginitemplatform.h"

LoginItemService::LoginItemService(LoginItemPlatform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform) {
    m_platform.statusChanged = [this] { emit statusChanged(); };
}

LoginItemService::~LoginItemService() {
    // The callback captures `this`, and the platform, held by reference, can outlive the service.
    m_platform.statusChanged = nullptr;
}

QString LoginItemService::setEnabled(bool enabled) {
    const auto failure = m_platform.setRegistered(enabled);
    // Also after a failure, so that listeners read the status again.
    emit statusChanged();
    return failure.value_or(QString());
}

bool LoginItemService::isEnabled() const {
    return m_platform.status() == LoginItemPlatform::Status::enabled;
}

bool LoginItemService::requiresApproval() const {
    return m_platform.status() == LoginItemPlatform::Status::requiresApproval;
}

void LoginItemService::openLoginItemsSettings() {
    m_platform.openSettings();
}

bool LoginItemService::canOpenLoginItemsSettings() const {
    return m_platform.canOpenSettings();
}
