#include "clientcommands.h"

#include "foregroundcommand.h"
#include "processwatch.h"
#include "sessionclient.h"
#include "statustext.h"

#include <QCoreApplication>
#include <QDBusUnixFileDescriptor>
#include <QTimer>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {
using Client = CommandRequest::Client;
// The reason a process is held by: its command line, as long as a notification line allows.
constexpr qsizetype longestReason = 60;

void say(const QString& line, std::FILE* to = stdout) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), to);
    std::fflush(to);
}

// A line on standard error, after the program's name.
void complain(const QString& message) {
    say(QStringLiteral("tovani: ") + message, stderr);
}

QString couldNotStart() {
    return QCoreApplication::translate("ClientCommands", "Tovani could not be started");
}

QString shortened(QString text) {
    if (text.size() > longestReason)
        text = text.left(longestReason - 1) + QStringLiteral("…");
    return text;
}

QString printed(const StatusText& status, Client::Format format) {
    switch (format) {
    case Client::Format::json:
        return QString::fromUtf8(status.json());
    case Client::Format::waybar:
        return QString::fromUtf8(status.waybar());
    case Client::Format::text:
        break;
    }
    return status.line();
}

int status(const Client& request, SessionClient& session) {
    const StatusText status(session.properties(), QDateTime::currentDateTime());
    say(printed(status, request.format));
    if (!status.running())
        return ClientCommands::unreachable;
    return status.hasSession() ? 0 : ClientCommands::noSession;
}

// A line now and one at every change; for Waybar also as each minute of a countdown passes.
int watch(const Client& request, SessionClient& session) {
    QTimer minute;
    minute.setSingleShot(true);
    QString last;
    const auto show = [&] {
        const StatusText status(session.properties(), QDateTime::currentDateTime());
        const QString line = printed(status, request.format);
        if (line != last)
            say(line);
        last = line;
        const auto left = status.left();
        if (request.format == Client::Format::waybar && left && *left > 0 &&
            status.state() == QLatin1String("active")) {
            // Just after the next whole minute of what is left.
            const qint64 intoMinute = *left % 60 == 0 ? 60 : *left % 60;
            minute.start(int(intoMinute * 1000 + 50));
        } else {
            minute.stop();
        }
    };
    QObject::connect(&minute, &QTimer::timeout, show);
    QObject::connect(&session, &SessionClient::changed, show);
    QObject::connect(&session, &SessionClient::lost, show);
    session.follow();
    show();
    return QCoreApplication::exec();
}

int start(const Client& request, SessionClient& session) {
    if (!session.ensureRunning()) {
        complain(couldNotStart());
        return ClientCommands::unreachable;
    }
    QVariantMap options;
    if (request.duration)
        options.insert(QStringLiteral("duration"), *request.duration);
    if (request.end)
        options.insert(QStringLiteral("end"), request.end->toSecsSinceEpoch());
    if (const auto error = session.call(QStringLiteral("Start"), {request.mode, options})) {
        //: %1 is the running Tovani's answer.
        complain(QCoreApplication::translate("ClientCommands", "the session did not start: %1")
                     .arg(*error));
        return ClientCommands::unreachable;
    }
    return 0;
}

int stop(SessionClient& session) {
    if (!session.isRunning())
        return 0;
    if (const auto error = session.call(QStringLiteral("Stop"), {})) {
        //: %1 is the running Tovani's answer.
        complain(QCoreApplication::translate("ClientCommands", "the session did not stop: %1")
                     .arg(*error));
        return ClientCommands::unreachable;
    }
    return 0;
}

// Hands the process of `pidfd` to Tovani to hold a session while it runs; the error, if any.
std::optional<QString> hold(SessionClient& session, int pidfd, const QString& mode,
                            const QString& reason) {
    return session.call(QStringLiteral("HoldWhileProcess"),
                        {QVariant::fromValue(QDBusUnixFileDescriptor(pidfd)), mode, reason});
}

void waitForEnd(int pidfd) {
    pollfd ended{pidfd, POLLIN, 0};
    while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {
    }
}

int holdWhile(const Client& request, SessionClient& session) {
    ProcessWatch::Check why = ProcessWatch::Check::ended;
    const int fd = ProcessWatch::open(request.pid, &why);
    if (fd < 0) {
        //: %1 is a process number.
        complain(why == ProcessWatch::Check::anotherUsers
                     ? QCoreApplication::translate("ClientCommands", "process %1 is another user's")
                           .arg(request.pid)
                     //: %1 is a process number.
                     : QCoreApplication::translate("ClientCommands", "no process %1 is running")
                           .arg(request.pid));
        return ClientCommands::usageError;
    }
    if (!session.ensureRunning()) {
        complain(QCoreApplication::translate(
            "ClientCommands", "Tovani could not be started; nothing keeps the computer awake"));
        ::close(fd);
        return ClientCommands::unreachable;
    }
    const QString reason = shortened(ProcessWatch::commandLine(request.pid));
    if (const auto error = hold(session, fd, request.mode, reason)) {
        //: %1 is the running Tovani's answer.
        complain(
            QCoreApplication::translate("ClientCommands", "Tovani did not take the process: %1")
                .arg(*error));
        ::close(fd);
        return ClientCommands::unreachable;
    }
    if (request.wait)
        waitForEnd(fd);
    ::close(fd);
    return 0;
}

// The user's command runs whatever happens; what keeps the computer awake is best effort.
int runCommand(const Client& request, SessionClient& session) {
    const bool reachable = session.ensureRunning();
    ForegroundCommand command;
    QString error;
    int failed = 0;
    if (!command.start(request.toRun, &error, &failed)) {
        //: %1 is the command, %2 the system's reason.
        complain(QCoreApplication::translate("ClientCommands", "cannot run %1: %2")
                     .arg(request.toRun.first(), error));
        return failed;
    }
    QString problem = reachable ? QString() : couldNotStart();
    // A command that ended already has nothing to hold.
    const int fd = reachable ? ProcessWatch::open(command.pid()) : -1;
    if (fd >= 0) {
        if (const auto refused =
                hold(session, fd, request.mode, shortened(request.toRun.join(QLatin1Char(' ')))))
            problem = *refused;
        ::close(fd);
    }
    if (!problem.isEmpty())
        //: %1 is what went wrong: "Tovani could not be started", or the running Tovani's answer.
        complain(
            QCoreApplication::translate(
                "ClientCommands", "%1; nothing keeps the computer awake while the command runs")
                .arg(problem));
    return command.wait();
}
} // namespace

int ClientCommands::run(const Client& request, QDBusConnection bus) {
    SessionClient session(std::move(bus));
    switch (request.command) {
    case Client::Command::status:
        return status(request, session);
    case Client::Command::watch:
        return watch(request, session);
    case Client::Command::start:
        return start(request, session);
    case Client::Command::stop:
        return stop(session);
    case Client::Command::holdWhile:
        return holdWhile(request, session);
    case Client::Command::run:
        return runCommand(request, session);
    case Client::Command::none:
        break;
    }
    return usageError;
}
