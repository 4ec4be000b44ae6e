#include "fakedprogram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtDebug>
#include <csignal>

void FakedProgram::start(const QString& program, const QProcessEnvironment& env,
                         const QString& clock, Errors errors) {
    // Only the clock is faked. The wrapper also shifts the times that stat() reports, and
    // fontconfig then takes every font cache for stale: it read each font again (seconds with
    // a desktop's fonts installed, and the program answered nothing meanwhile) and, run as root,
    // wrote the shifted times into the system's caches, stale again for every other program.
    QProcessEnvironment faked = env;
    faked.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
    m_wrapper.setProcessEnvironment(faked);
    m_wrapper.setProcessChannelMode(errors == Errors::forwarded ? QProcess::ForwardedErrorChannel
                                                                : QProcess::SeparateChannels);
    m_wrapper.setStandardOutputFile(QProcess::nullDevice());
    m_wrapper.start(QStringLiteral("faketime"), {QStringLiteral("-f"), clock, program});
    m_wrapper.waitForStarted();
}

bool FakedProgram::stop() {
    if (m_wrapper.state() == QProcess::NotRunning)
        return m_wrapper.exitStatus() == QProcess::NormalExit && m_wrapper.exitCode() == 0;
    QElapsedTimer waited;
    waited.start();
    for (int signal : {SIGTERM, SIGKILL}) {
        if (const pid_t child = pid(); child > 0)
            ::kill(child, signal);
        // Generous: a sanitized build looks for leaks on its way out.
        if (m_wrapper.waitForFinished(10000)) {
            const bool clean = signal == SIGTERM && m_wrapper.exitCode() == 0;
            if (!clean)
                qWarning().noquote()
                    << "the program ended with status" << m_wrapper.exitCode() << "after"
                    << waited.elapsed() << "ms; its last words:" << errors().right(4000);
            return clean;
        }
    }
    m_wrapper.kill();
    m_wrapper.waitForFinished(1000);
    qWarning().noquote() << "the program did not end within" << waited.elapsed()
                         << "ms of SIGTERM; its last words:" << errors().right(4000);
    return false;
}

pid_t FakedProgram::pid() const {
    const auto wrapper = QString::number(m_wrapper.processId());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(wrapper));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(children.readAll().split(' ').value(0).toInt());
}

QString FakedProgram::errors() {
    m_errors += QString::fromUtf8(m_wrapper.readAllStandardError());
    return m_errors;
}
