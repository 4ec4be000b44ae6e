#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// A command run in the foreground of this terminal, as a shell runs one: it shares the standard
// streams and the terminal's process group, so that Ctrl+C and the like reach it as they reach
// this process (which then lets them pass); SIGTERM and SIGHUP sent to this process alone are
// passed on to it. One command per process.
class ForegroundCommand {
public:
    // Starts `arguments`: a program (found on the search path) and its arguments. False, with
    // `error` and the status a shell would give (126, 127), when it could not be started.
    bool start(const QStringList& arguments, QString* error, int* status);
    pid_t pid() const { return m_pid; }
    // Waits for its end: its exit status, or 128 + N when signal N ended it.
    int wait();

private:
    pid_t m_pid = -1;
};
