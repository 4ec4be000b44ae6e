/*
 * Turns termination signals into a normal exit of the event loop and keeps SIGPIPE from ending the
 * process. The handler writes a byte to a socket pair, and a notifier on the other end exits from
 * within the event loop.
 */
#include "unixsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeFds[2] = {-1, -1};

// Runs at an arbitrary moment, so only async-signal-safe calls such as write() are allowed, and
// none of Qt's.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[0], &byte, 1);
}

// Unlike SIG_IGN, a handler is reset to the default in programs started with exec.
void onBrokenPipe(int) {}
} // namespace

namespace UnixSignals {

void quitOnTermination(QObject* parent) {
    // On failure the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(pipeFds[1], &byte, 1);
        // exit, not quit: quit asks the windows to close, and ours only hide.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

void surviveBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace UnixSignals
