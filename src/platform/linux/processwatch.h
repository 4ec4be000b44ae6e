#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

// One process followed through a pidfd: a handle that names that very process for good, so that
// a number the system gives to a new process once this one ended never counts as it. Its end is
// seen when the pidfd turns readable, on the main thread, without polling.
class ProcessWatch : public QObject {
    Q_OBJECT

public:
    enum class Check {
        running,
        ended,
        // Not a process handle at all (a closed descriptor, a file, a socket).
        notAProcess,
        // A process this user may not signal: another user's.
        anotherUsers,
    };
    // What the descriptor is.
    static Check check(int fd);
    // A pidfd for the process `pid` of this user; -1 with `why` when there is none.
    static int open(qint64 pid, Check* why = nullptr);
    // The process's command line, its program's name first, as a person reads it; empty when
    // it cannot be read.
    static QString commandLine(qint64 pid);
    // The number the pidfd's process has now; 0 when it has ended or the descriptor is none.
    static qint64 pidOf(int fd);

    // Takes `pidfd` (closed when the watch ends); `ended` comes once, also when the process had
    // already ended.
    explicit ProcessWatch(int pidfd, QObject* parent = nullptr);
    ~ProcessWatch() override;

    qint64 pid() const { return m_pid; }
    bool hasEnded() const { return m_ended; }

signals:
    void ended();

private:
    void end();

    int m_fd;
    qint64 m_pid;
    bool m_ended = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
