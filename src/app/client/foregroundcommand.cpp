/*
 * Runs a command the way a shell does: start() forks, execs and learns through a pipe whether the
 * exec worked, and wait() turns the command's end into an exit status. start() also leaves the pid
 * in a file-wide variable, which the signal handler reads to pass signals on until wait() clears
 * it. wait() needs a successful start() first: before that m_pid is -1, and waitpid would take any
 * child.
 */
#include "foregroundcommand.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
volatile sig_atomic_t runningChild = -1;

void passOn(int signal) {
    if (runningChild > 0)
        ::kill(runningChild, signal);
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Lets the waitpid in wait() resume after a signal was passed on.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}
} // namespace

bool ForegroundCommand::start(const QStringList& arguments, QString* error, int* status) {
    std::vector<QByteArray> words;
    for (const QString& word : arguments)
        words.push_back(word.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Closed by a successful exec; a failed one writes its errno through it.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        *status = 126;
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        // Ignored signals and the blocked mask survive an exec, so both are reset for the command.
        for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE})
            ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvp(argv.front(), argv.data());
        const int failure = errno;
        (void)!::write(pipe[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        *error = QString::fromLocal8Bit(std::strerror(errno));
        *status = 126;
        return false;
    }
    int failure = 0;
    ssize_t got;
    do {
        got = ::read(pipe[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(pipe[0]);
    // A successful exec closes the pipe, so the read gives 0 bytes; a whole int is the child's
    // errno. ENOENT becomes 127, another error such as EACCES 126.
    if (got == sizeof failure) {
        ::waitpid(pid, nullptr, 0);
        *error = QString::fromLocal8Bit(std::strerror(failure));
        *status = failure == ENOENT ? 127 : 126;
        return false;
    }
    m_pid = pid;
    runningChild = pid;
    // The terminal's signals reach the command itself; this process waits for its end.
    setHandler(SIGINT, SIG_IGN);
    setHandler(SIGQUIT, SIG_IGN);
    setHandler(SIGTERM, passOn);
    setHandler(SIGHUP, passOn);
    return true;
}

int ForegroundCommand::wait() {
    int status = 0;
    pid_t ended;
    do {
        ended = ::waitpid(m_pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // Once reaped, the number may go to another process.
    runningChild = -1;
    if (ended < 0)
        return 1;
    // A command ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
