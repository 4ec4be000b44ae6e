/*
 * Starts Xvfb as a child process and learns from its standard output which display it got:
 * -displayfd 1 has the server choose a free number and print it there, so 7 becomes ":7".
 */
#include "ownxserver.h"

#include <QDeadlineTimer>

bool OwnXServer::start(const QStringList& arguments) {
    m_server.start(QStringLiteral("Xvfb"),
                   QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset"),
                               QStringLiteral("-auth"), QStringLiteral("/dev/null")} +
                       arguments);
    QDeadlineTimer deadline(10000);
    // Waits for a whole line, so that 12 is not taken for 1 when it arrives in two pieces.
    while (!m_server.canReadLine() && !deadline.hasExpired())
        m_server.waitForReadyRead(100);
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (number.isEmpty())
        return false;
    m_display = QLatin1Char(':') + number;
    return true;
}

void OwnXServer::kill() {
    m_server.kill();
    m_server.waitForFinished(5000);
}
