#include "headlesskwin.h"

#include "headlesssway.h"
#include "unixsocket.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

namespace {
bool isRoot() {
    return ::geteuid() == 0;
}

const QString socketName = QStringLiteral("wayland-kwin");
} // namespace

HeadlessKwin::~HeadlessKwin() {
    stop(m_kwin);
    stop(m_bus);
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

void HeadlessKwin::stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}

void HeadlessKwin::kill() {
    m_kwin.kill();
    m_kwin.waitForFinished(5000);
}

bool HeadlessKwin::prepareFolder() {
    QByteArray pattern = QDir::temp().filePath(QStringLiteral("tovani-kwin.XXXXXX")).toLocal8Bit();
    if (!::mkdtemp(pattern.data())) {
        m_error = QStringLiteral("no runtime folder");
        return false;
    }
    m_folder = QString::fromLocal8Bit(pattern);
    const QString applications = m_folder + QStringLiteral("/data/applications");
    QStringList paths{m_folder, m_folder + QStringLiteral("/data"), applications};
    QDir().mkpath(applications);
    for (const auto& [name, entry] : m_applications) {
        QFile file(applications + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size()) {
            m_error = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
        paths << file.fileName();
    }
    // A copy has no file capabilities; the bus gets a copy its user can read.
    const QString kwin = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    // The test, root, reads KWin's screenshots on that bus of the test user's.
    QFile privateBus(QStringLiteral(TOVANI_PRIVATE_BUS_CONFIG));
    QFile busConfig(m_folder + QStringLiteral("/bus.conf"));
    if (kwin.isEmpty() || !QFile::copy(kwin, m_folder + QStringLiteral("/kwin_wayland")) ||
        !privateBus.open(QIODevice::ReadOnly) || !busConfig.open(QIODevice::WriteOnly) ||
        busConfig.write(privateBus.readAll().replace(
            "<policy context=\"default\">",
            "<policy context=\"default\">\n    <allow user=\"*\"/>")) <= 0) {
        m_error = QStringLiteral("cannot copy kwin_wayland or the bus configuration");
        return false;
    }
    paths << m_folder + QStringLiteral("/kwin_wayland") << m_folder + QStringLiteral("/bus.conf");
    if (isRoot()) {
        const passwd* user = ::getpwnam(HeadlessSway::testUser);
        for (const QString& path : paths) {
            if (::chown(path.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
                m_error = QStringLiteral("cannot hand %1 to the test user").arg(path);
                return false;
            }
        }
    }
    return QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {
void startAsTestUser(QProcess& process, const QString& program, const QStringList& args,
                     const QStringList& privileges = {}) {
    if (!isRoot()) {
        process.start(program, args);
        return;
    }
    const QString user = QString::fromLatin1(HeadlessSway::testUser);
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                              QStringLiteral("--init-groups")} +
                      privileges + QStringList{program} + args);
}
} // namespace

bool HeadlessKwin::startBus() {
    const QString bus = m_folder + QStringLiteral("/bus");
    m_bus.setStandardOutputFile(QProcess::nullDevice());
    m_bus.setStandardErrorFile(m_folder + QStringLiteral("/bus.log"));
    startAsTestUser(m_bus, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + m_folder + QStringLiteral("/bus.conf"),
                     QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                     QStringLiteral("--address=unix:path=") + bus});
    if (!m_bus.waitForStarted(5000) ||
        !QTest::qWaitFor(
            [&] {
                return UnixSocket::acceptsConnections(bus) || m_bus.state() == QProcess::NotRunning;
            },
            15000) ||
        m_bus.state() == QProcess::NotRunning) {
        m_error = QStringLiteral("the session bus for KWin did not start");
        return false;
    }
    return true;
}

bool HeadlessKwin::start() {
    if (isRoot() && !HeadlessSway::ensureTestUser()) {
        m_error = QStringLiteral("cannot create the test user %1").arg(HeadlessSway::testUser);
        return false;
    }
    if (!prepareFolder() || !startBus())
        return false;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), m_folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_folder + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + m_folder + QStringLiteral("/bus"));
    if (!m_permissionChecks)
        env.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    env.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    m_kwin.setProcessEnvironment(env);
    m_kwin.setWorkingDirectory(m_folder);
    m_kwin.setStandardOutputFile(m_folder + QStringLiteral("/kwin.log"));
    m_kwin.setStandardErrorFile(m_folder + QStringLiteral("/kwin.log"));
    // KWin knows a client by its /proc/PID/exe, which the test user may not read of root's
    // processes, such as the test itself, without CAP_SYS_PTRACE.
    startAsTestUser(
        m_kwin, m_folder + QStringLiteral("/kwin_wayland"),
        {QStringLiteral("--virtual"), QStringLiteral("--socket"), socketName},
        {QStringLiteral("--inh-caps=+sys_ptrace"), QStringLiteral("--ambient-caps=+sys_ptrace")});
    if (!m_kwin.waitForStarted(5000)) {
        m_error = QStringLiteral("KWin did not start: %1").arg(m_kwin.errorString());
        return false;
    }
    const QString path = m_folder + u'/' + socketName;
    const bool up = QTest::qWaitFor(
        [&] {
            return UnixSocket::acceptsConnections(path) || m_kwin.state() == QProcess::NotRunning;
        },
        30000);
    if (!up || m_kwin.state() == QProcess::NotRunning) {
        QFile log(m_folder + QStringLiteral("/kwin.log"));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("KWin did not open its socket: ") +
                  QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    m_socket = path;
    return true;
}

QImage HeadlessKwin::screenshot() const {
    QDBusConnection bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=") + m_folder +
                                                            QStringLiteral("/bus"),
                                                        QStringLiteral("kwin-screenshot"));
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    QDBusMessage reply;
    {
        // The message holds a copy of the pipe's end: gone before the pipe is read to its end.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
            QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureWorkspace"));
        call << QVariantMap() << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
        ::close(fds[1]);
        reply = bus.call(call, QDBus::Block, 15000);
    }
    QFile pipe;
    pipe.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qWarning("KWin's screenshot: %s", qPrintable(reply.errorMessage()));
        return {};
    }
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().first());
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const auto format = QImage::Format(results.value(QStringLiteral("format")).toInt());
    const QByteArray data = pipe.readAll();
    if (width <= 0 || height <= 0 || data.size() < qint64(stride) * height)
        return {};
    return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, format)
        .copy();
}
