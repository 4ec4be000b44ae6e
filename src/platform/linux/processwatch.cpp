#include "processwatch.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// By system call: the C library of older systems has no wrappers (Linux 5.3 and later).
int pidfdOpen(pid_t pid) {
    return int(::syscall(SYS_pidfd_open, pid, 0));
}
int pidfdSignal(int fd, int signal) {
    return int(::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0));
}

// The "Pid:" of a descriptor's fdinfo, which only a pidfd has: -1 once its process was reaped,
// 0 without one.
qint64 fdinfoPid(int fd) {
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("Pid:"))
            return line.mid(4).trimmed().toLongLong();
    }
    return 0;
}
} // namespace

ProcessWatch::Check ProcessWatch::check(int fd) {
    if (fd < 0 || fdinfoPid(fd) == 0)
        return Check::notAProcess;
    if (pidfdSignal(fd, 0) == 0)
        return Check::running;
    switch (errno) {
    case ESRCH:
        return Check::ended;
    case EPERM:
        return Check::anotherUsers;
    default:
        return Check::notAProcess;
    }
}

int ProcessWatch::open(qint64 pid, Check* why) {
    const auto fail = [why](Check reason) {
        if (why)
            *why = reason;
        return -1;
    };
    if (pid <= 0 || pid > 0x3fffffff)
        return fail(Check::ended);
    const int fd = pidfdOpen(pid_t(pid));
    if (fd < 0)
        return fail(errno == ESRCH ? Check::ended : Check::notAProcess);
    const Check found = check(fd);
    if (found != Check::running) {
        ::close(fd);
        return fail(found);
    }
    // Signalling rights are not ownership: root may signal anything, but a process of another
    // user is not this user's to hold a session for.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Uid:"))
                continue;
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            if (ids.value(0).toLongLong() != qint64(::getuid())) {
                ::close(fd);
                return fail(Check::anotherUsers);
            }
        }
    }
    if (why)
        *why = Check::running;
    return fd;
}

QString ProcessWatch::commandLine(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> args = file.readAll().split('\0');
    while (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    if (args.isEmpty())
        return {};
    QStringList words;
    for (const QByteArray& arg : args)
        words << QString::fromLocal8Bit(arg);
    // The program by its name, not its path.
    words.first() = words.first().section(QLatin1Char('/'), -1);
    return words.join(QLatin1Char(' '));
}

qint64 ProcessWatch::pidOf(int fd) {
    const qint64 pid = fdinfoPid(fd);
    return pid > 0 ? pid : 0;
}

ProcessWatch::ProcessWatch(int pidfd, QObject* parent)
    : QObject(parent)
    , m_fd(pidfd)
    , m_pid(pidOf(pidfd)) {
    if (check(m_fd) != Check::running) {
        // Told on a later turn, as a running process's end would be.
        QTimer::singleShot(0, this, &ProcessWatch::end);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ProcessWatch::end);
}

ProcessWatch::~ProcessWatch() {
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void ProcessWatch::end() {
    if (m_ended)
        return;
    m_ended = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit ended();
}
