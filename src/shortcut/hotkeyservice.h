#pragma once

#include "hotkeyplatform.h"
#include "keycombo.h"

#include <QObject>
#include <QVariant>
#include <optional>

class AppSettings;

// Makes the user's shortcut work from any application: keeps at most one hot key registered
// for the current combination, announces `triggered` on a later turn of the event loop when it
// is pressed, and holds the registration back while a recorder is capturing keys.
class HotKeyService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSuspended READ isSuspended NOTIFY isSuspendedChanged)

public:
    static constexpr quint32 signature = 0x544F564E; // 'TOVN'
    static constexpr quint32 hotKeyId = 1;

    explicit HotKeyService(HotKeyPlatform& platform, QObject* parent = nullptr);
    ~HotKeyService() override;
    HotKeyService(const HotKeyService&) = delete;
    HotKeyService& operator=(const HotKeyService&) = delete;

    void update(const std::optional<KeyCombo>& combo);
    void setSuspended(bool suspended);

    // Registers the settings' shortcut now and follows every later change.
    void follow(AppSettings& settings);

    const std::optional<KeyCombo>& combo() const { return m_combo; }
    bool isSuspended() const { return m_isSuspended; }
    bool isRegistered() const { return m_hotKeyRef.has_value(); }

signals:
    void isSuspendedChanged(bool suspended);
    // The shortcut was pressed. Announced on the event loop after the press, never inside the
    // platform's event dispatch.
    void triggered();

private:
    void apply();
    void installHandlerIfNeeded();
    bool handlePress();

    HotKeyPlatform& m_platform;
    std::optional<quint32> m_hotKeyRef;
    std::optional<quint32> m_handlerRef;
    std::optional<KeyCombo> m_combo;
    bool m_isSuspended = false;
};
