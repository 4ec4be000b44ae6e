#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class AppSettings;
class ApplicationInterface;
class ProcessHolds;
class SessionController;
class SessionHolders;

// One holder as ListHolders gives it: its kind ("schedule", "process", "command", "app",
// "media", "full-screen") and what it names ("Firefox", "“make -j8”").
struct HolderEntry {
    QString kind;
    QString name;
};
Q_DECLARE_METATYPE(HolderEntry)

// app.tovani.Session at /app/tovani/Tovani: the session's state for scripts and status bars,
// changes pushed with PropertiesChanged only when a value changes (never every second: the end
// time is fixed while a session runs, a client counts down to it), and the calls that start,
// stop, pause and resume a session, or hold one while a process runs. A call with wrong
// arguments gets org.freedesktop.DBus.Error.InvalidArgs and changes nothing.
class SessionInterface : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.tovani.Session")
    // "inactive", "active" or "paused".
    Q_PROPERTY(QString State READ state)
    // "user", "battery", "screenLocked" or "systemSleep" while paused; empty otherwise.
    Q_PROPERTY(QString PauseReason READ pauseReason)
    // The session's mode, or without a session the one the next session takes: "jiggler",
    // "keepAwake", "displayAwake" or "smart".
    Q_PROPERTY(QString Mode READ mode)
    // "user", "launch" or "automatic" while a session exists; empty otherwise.
    Q_PROPERTY(QString Origin READ origin)
    // What holds an automatic session, as a person reads it: "while Firefox runs".
    Q_PROPERTY(QStringList HeldBy READ heldBy)
    // Microseconds since the Unix epoch; 0 without a session.
    Q_PROPERTY(qulonglong StartTime READ startTime)
    // When an active session with a length ends, in microseconds since the Unix epoch; 0 when
    // it has none, or is paused (the end then moves).
    Q_PROPERTY(qulonglong EndTime READ endTime)
    // Seconds of the session's length left when the state last changed (exact while paused);
    // -1 when it has no length.
    Q_PROPERTY(double Remaining READ remaining)
    // The session's length in seconds of active time; -1 when it has none.
    Q_PROPERTY(double Length READ length)
    Q_PROPERTY(bool HasCountdown READ hasCountdown)

public:
    // Served beside the interface of `application`, the object at /app/tovani/Tovani, which
    // must be registered with its adaptors on `bus`.
    SessionInterface(SessionController& session, SessionHolders& holders, ProcessHolds& processes,
                     AppSettings& settings, ApplicationInterface& application, QDBusConnection bus);

    static inline const QString interfaceName = QStringLiteral("app.tovani.Session");
    // The longest reason text a HoldWhileProcess call may give.
    static constexpr int maxReasonLength = 200;

    QString state() const;
    QString pauseReason() const;
    QString mode() const;
    QString origin() const;
    QStringList heldBy() const;
    qulonglong startTime() const;
    qulonglong endTime() const { return m_endTime; }
    double remaining() const;
    double length() const;
    bool hasCountdown() const;

public slots:
    // Starts a session for the user, in `mode` (empty: the one chosen) for the selected length,
    // or with option "duration" (seconds, 1 to 86400) or "end" (seconds since the Unix epoch,
    // within the next 24 hours). A session that runs is replaced.
    void Start(const QString& mode, const QVariantMap& options);
    void Stop();
    void Pause();
    void Resume();
    // Holds a session while the process of `process` (a pidfd) runs, in `mode` (empty: the
    // one chosen for automatic sessions), named by `reason` (at most maxReasonLength
    // characters; empty: its command line). Gives the holder's number.
    qulonglong HoldWhileProcess(const QDBusUnixFileDescriptor& process, const QString& mode,
                                const QString& reason);
    QList<HolderEntry> ListHolders() const;

private:
    // Looks at the values on a later turn, once whatever changed them is complete, and sends
    // those that differ.
    void scheduleRefresh();
    void refresh();
    QVariantMap snapshot();
    bool refuse(const QString& message);

    SessionController& m_session;
    SessionHolders& m_holders;
    ProcessHolds& m_processes;
    AppSettings& m_settings;
    const QDBusContext& m_call;
    QDBusConnection m_bus;
    QVariantMap m_sent;
    qulonglong m_endTime = 0;
    bool m_refreshQueued = false;
};
