#pragma once

#include "onehandlerhotkeyplatform.h"
#include "portalrequest.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusMessage;

// Hot keys on Wayland through the desktop's GlobalShortcuts portal: one session for the life of
// the program, with one shortcut, "toggle", whose preferred trigger is the user's combination.
// The desktop decides the actual trigger and may ask the user each time a session binds, so the
// session is created once and bound again only when the combination really changed;
// unregistering (a change under way, or the recorder capturing keys) only makes its activations
// go unanswered. Where the desktop offers no such portal nothing is registered; binding a desktop
// shortcut to the application's "toggle" action remains the way there.
class PortalHotKeyPlatform final : public QObject, public OneHandlerHotKeyPlatform {
    Q_OBJECT

public:
    static inline const QString shortcutId = QStringLiteral("toggle");

    explicit PortalHotKeyPlatform(const QDBusConnection& bus, QObject* parent = nullptr);
    ~PortalHotKeyPlatform() override;

    // "CTRL+ALT+LOGO+c" for a stored key code and hot-key modifiers; empty for unknown keys.
    static QString preferredTrigger(quint32 keyCode, quint32 carbonModifiers);

    std::optional<quint32> registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                               quint32 signature, quint32 id) override;
    void unregisterEventHotKey(quint32 hotKeyRef) override;

    // False once the desktop showed it has no such portal.
    bool isAvailable() const { return !m_unavailable; }
    // The program's portal session, once the desktop created it.
    QString sessionHandle() const { return m_session; }

signals:
    // The desktop accepted a binding (tests and diagnostics wait for it).
    void shortcutsBound();

private slots:
    void onActivated(const QDBusMessage& message);

private:
    struct Registration {
        quint32 ref;
        QString trigger;
        quint32 signature;
        quint32 id;
    };

    void createSession();
    void bindIfChanged();
    void noteFailure(const PortalReply& reply);

    QDBusConnection m_bus;
    quint32 m_nextRef = 1;
    std::optional<Registration> m_current;
    QString m_session;
    bool m_creating = false;
    bool m_binding = false;
    QString m_boundTrigger;
    bool m_unavailable = false;
};
