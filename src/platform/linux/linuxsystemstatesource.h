#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <optional>

class QDBusMessage;
class SystemStateMonitor;

// Feeds the system-state monitor from the desktop: logind's PrepareForSleep for sleep and
// wake, and the current logind session's Active (switching users) and LockedHint properties.
// A screen saver's ActiveChanged means the screen blanked, not that it locked (GNOME raises it
// when the display merely dims), so the screen savers stand in for the lock only where no
// logind session was found. Several sources may report one lock; the monitor drops the
// repeats. Everything arrives on the main thread.
class LinuxSystemStateSource : public QObject {
    Q_OBJECT

public:
    static inline const QString autoSessionPath =
        QStringLiteral("/org/freedesktop/login1/session/auto");

    LinuxSystemStateSource(SystemStateMonitor& monitor, const QDBusConnection& systemBus,
                           const QDBusConnection& sessionBus, QObject* parent = nullptr);

    // The logind session followed; empty until it is known.
    QString sessionPath() const { return m_sessionPath; }
    // The session answered with its properties; until the search is over, false.
    bool hasSession() const { return m_sessionFound; }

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
    bool m_sessionFound = false;
    bool m_sessionSearchOver = false;
};
