#pragma once

#include "hotkeyplatform.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

class QDBusMessage;

// Hot keys on Wayland through the desktop's GlobalShortcuts portal: one session with one
// shortcut, "toggle", whose preferred trigger is the user's combination. The desktop decides
// the actual trigger (it may ask the user). Registration is a session, unregistration closes
// it. Where the desktop offers no such portal the calls fail and nothing is registered; binding
// a desktop shortcut to the application's "toggle" action remains the way there.
class PortalHotKeyPlatform final : public QObject, public HotKeyPlatform {
    Q_OBJECT

public:
    static inline const QString shortcutId = QStringLiteral("toggle");

    explicit PortalHotKeyPlatform(const QDBusConnection& bus, QObject* parent = nullptr);
    ~PortalHotKeyPlatform() override;

    // "CTRL+ALT+LOGO+c" for a stored key code and hot-key modifiers; empty for unknown keys.
    static QString preferredTrigger(quint32 keyCode, quint32 carbonModifiers);

    std::optional<quint32> installEventHandler(Handler handler) override;
    void removeEventHandler(quint32 handlerRef) override;
    std::optional<quint32> registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                               quint32 signature, quint32 id) override;
    void unregisterEventHotKey(quint32 hotKeyRef) override;

    // False once the desktop showed it has no such portal.
    bool isAvailable() const { return !m_unavailable; }
    // The portal session of the current registration, once the desktop created it.
    QString sessionHandle() const { return m_current ? m_current->session : QString(); }

signals:
    // The desktop accepted the shortcut binding (tests and diagnostics wait for it).
    void shortcutsBound();

private slots:
    void onResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);

private:
    enum class Step { createSession, bindShortcuts };
    struct Registration {
        quint32 ref;
        QString trigger;
        quint32 signature;
        quint32 id;
        QString session;
    };
    struct PendingRequest {
        quint32 ref;
        Step step;
    };

    void request(quint32 ref, Step step, const QString& method, QList<QVariant> arguments,
                 QVariantMap options);
    void forgetRequest(const QString& path);
    void bindShortcuts();
    void closeSession(const QString& session);

    QDBusConnection m_bus;
    Handler m_handler;
    quint32 m_nextRef = 1;
    std::optional<Registration> m_current;
    QHash<QString, PendingRequest> m_requests; // by request object path
    bool m_unavailable = false;
};
