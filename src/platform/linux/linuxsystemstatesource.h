#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>

class QDBusMessage;
class SystemStateMonitor;

// Feeds the system-state monitor from the desktop: logind's PrepareForSleep for sleep and
// wake; the current logind session's Active (switching users) and LockedHint properties; and
// ActiveChanged of the screen savers on the session bus. Several sources may report one lock;
// the monitor drops the repeats. Everything arrives on the main thread.
class LinuxSystemStateSource : public QObject {
    Q_OBJECT

public:
    static inline const QString autoSessionPath =
        QStringLiteral("/org/freedesktop/login1/session/auto");

    LinuxSystemStateSource(SystemStateMonitor& monitor, const QDBusConnection& systemBus,
                           const QDBusConnection& sessionBus, QObject* parent = nullptr);

    // The logind session followed; empty until it is known.
    QString sessionPath() const { return m_sessionPath; }

signals:
    // The session is known and its properties were read (or could not be).
    void sessionReady(const QString& path);

private slots:
    void onPrepareForSleep(bool start);
    void onSessionPropertiesChanged(const QDBusMessage& message);
    void onScreenSaverActiveChanged(const QDBusMessage& message);

private:
    void findSessionById();
    void findSessionByPid();
    void fetchSession(bool baseline);
    void followSession(const QString& path);
    void applySession(const QVariantMap& properties, bool initial);

    QPointer<SystemStateMonitor> m_monitor;
    QDBusConnection m_system;
    QDBusConnection m_session;
    QString m_sessionPath;
    std::optional<bool> m_active;
    std::optional<bool> m_lockedHint;
    // The last ActiveChanged of each screen saver, by interface.
    QHash<QString, bool> m_screenSavers;
};
