#pragma once

#include "portalrequest.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// A RemoteDesktop portal session for pointer input (Wayland). The first start asks the user;
// the restore token the desktop hands back is kept in a private file, so that later starts
// restore the consent without a dialog.
class RemoteDesktopPortal : public QObject {
    Q_OBJECT

public:
    enum class State { idle, starting, active, failed };
    Q_ENUM(State)

    static inline const QString interface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
    static constexpr uint pointerDevice = 2;
    static constexpr uint persistUntilRevoked = 2;

    explicit RemoteDesktopPortal(const QString& tokenFile = defaultTokenFile(),
                                 const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);
    // $XDG_STATE_HOME/tovani/remote-desktop-token
    static QString defaultTokenFile();

    State state() const { return m_state; }
    bool isActive() const { return m_state == State::active; }
    bool hasRestoreToken() const { return !m_restoreToken.isEmpty(); }

    // Creates, configures and starts a session, unless one is active or starting.
    void start();
    // Relative pointer motion in the active session; false without one.
    bool notifyPointerMotion(double dx, double dy);

signals:
    void stateChanged(RemoteDesktopPortal::State state);

private slots:
    void handleSessionClosed();

private:
    enum class Step { createSession, selectDevices, start };
    void request(Step step, const QString& method, QVariantList args, QVariantMap options);
    void handleReply(Step step, const PortalReply& reply);
    void setState(State state);
    void keepRestoreToken(const QString& token);

    QDBusConnection m_bus;
    QString m_tokenFile;
    QString m_restoreToken;
    QString m_sessionHandle;
    State m_state = State::idle;
};
