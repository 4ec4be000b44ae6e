#include "hotkeyservice.h"

#include "appsettings.h"
#include "shortcutkeys.h"

#include <QPointer>

HotKeyService::HotKeyService(HotKeyPlatform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform) {}

HotKeyService::~HotKeyService() {
    if (m_hotKeyRef)
        m_platform.unregisterEventHotKey(*m_hotKeyRef);
    if (m_handlerRef)
        m_platform.removeEventHandler(*m_handlerRef);
}

void HotKeyService::update(const std::optional<KeyCombo>& combo) {
    m_combo = combo;
    apply();
}

void HotKeyService::setSuspended(bool suspended) {
    const bool changed = m_isSuspended != suspended;
    m_isSuspended = suspended;
    apply();
    if (changed)
        emit isSuspendedChanged(suspended);
}

void HotKeyService::follow(AppSettings& settings) {
    update(settings.hotKey());
    connect(&settings, &AppSettings::hotKeyChanged, this, [this](const QVariant& value) {
        update(value.isValid() && !value.isNull() ? std::optional(value.value<KeyCombo>())
                                                  : std::nullopt);
    });
}

void HotKeyService::apply() {
    // Always leave the registered state first, so that a change never leaves two behind.
    if (m_hotKeyRef)
        m_platform.unregisterEventHotKey(*m_hotKeyRef);
    m_hotKeyRef.reset();
    if (!m_combo || m_isSuspended)
        return;
    installHandlerIfNeeded();
    m_hotKeyRef = m_platform.registerEventHotKey(
        m_combo->keyCode, ShortcutKeys::carbonModifiers(*m_combo), signature, hotKeyId);
}

void HotKeyService::installHandlerIfNeeded() {
    if (m_handlerRef)
        return;
    // The platform may outlive the service; a press after that finds no service.
    QPointer<HotKeyService> self(this);
    m_handlerRef = m_platform.installEventHandler(
        [self](quint32, quint32) { return self ? self->handlePress() : false; });
}

bool HotKeyService::handlePress() {
    // The action runs on a later turn, outside the platform's event dispatch.
    QMetaObject::invokeMethod(this, &HotKeyService::triggered, Qt::QueuedConnection);
    return true;
}
