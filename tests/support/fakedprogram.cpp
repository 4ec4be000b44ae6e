#include "fakedprogram.h"

#include <QFile>
#include <csignal>

void FakedProgram::start(const QString& program, const QProcessEnvironment& env,
                         const QString& clock, Errors errors) {
    m_wrapper.setProcessEnvironment(env);
    m_wrapper.setProcessChannelMode(errors == Errors::forwarded ? QProcess::ForwardedErrorChannel
                                                                : QProcess::SeparateChannels);
    m_wrapper.setStandardOutputFile(QProcess::nullDevice());
    m_wrapper.start(QStringLiteral("faketime"), {QStringLiteral("-f"), clock, program});
    m_wrapper.waitForStarted();
}

bool FakedProgram::stop() {
    if (m_wrapper.state() == QProcess::NotRunning)
        return m_wrapper.exitStatus() == QProcess::NormalExit && m_wrapper.exitCode() == 0;
    for (int signal : {SIGTERM, SIGKILL}) {
        if (const pid_t child = pid(); child > 0)
            ::kill(child, signal);
        // Generous: a sanitized build looks for leaks on its way out.
        if (m_wrapper.waitForFinished(10000))
            return signal == SIGTERM && m_wrapper.exitCode() == 0;
    }
    m_wrapper.kill();
    m_wrapper.waitForFinished(1000);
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
