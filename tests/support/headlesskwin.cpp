/*
 * Runs kwin_wayland, and PowerDevil when asked, against a private session bus, with the bus
 * socket, KWin's socket, logs and binary copies all in one folder, m_folder. start() goes folder,
 * bus, KWin, PowerDevil, and stops at the first step that fails, because each needs the ones
 * before it. A step counts as up once its socket accepts connections or its bus name is
 * registered, not when its process has merely started. The questions about locking and inhibition
 * share one D-Bus connection, which waitForName() opens on first use; screenshot() uses its own.
 */
#include "headlesskwin.h"

#include "testuser.h"
#include "unixsocket.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

namespace {
// A fixed name is enough, since the socket lies in the instance's own folder.
const QString socketName = QStringLiteral("wayland-kwin");
const QString powerDevilBinary =
    QStringLiteral("/usr/lib/x86_64-linux-gnu/libexec/org_kde_powerdevil");
const QString policyAgent = QStringLiteral("org.kde.Solid.PowerManagement.PolicyAgent");
} // namespace

// The processes end in the reverse order of their start, so neither KWin nor PowerDevil loses the
// bus while running. The folder goes last, as it holds their sockets and logs. m_folder is empty
// when none was made; an empty QDir would mean the current directory, hence the check.
HeadlessKwin::~HeadlessKwin() {
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    TestUser::stop(m_powerDevil);
    TestUser::stop(m_kwin);
    TestUser::stop(m_bus);
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

// Waits for the process to be gone, so a test can rely on that afterwards. The bus, PowerDevil and
// the folder stay until destruction.
void HeadlessKwin::kill() {
    m_kwin.kill();
    m_kwin.waitForFinished(5000);
}

// startBus() gives the daemon this same path to listen on, so the two must change together.
QString HeadlessKwin::busAddress() const {
    return QStringLiteral("unix:path=") + m_folder + QStringLiteral("/bus");
}

bool HeadlessKwin::prepareFolder() {
    if (!TestUser::makeFolder(QStringLiteral("tovani-kwin"), m_folder, m_error))
        return false;
    QDir().mkpath(m_folder + QStringLiteral("/data/applications"));
    for (const auto& [name, entry] : m_applications) {
        if (!TestUser::writeFile(m_folder + QStringLiteral("/data/applications/") + name, entry)) {
            m_error = QStringLiteral("cannot write the entry %1").arg(name);
            return false;
        }
    }
    // With 2 minutes the file says Timeout=2; zero or less writes no file.
    if (m_lockMinutes > 0 &&
        !TestUser::writeFile(m_folder + QStringLiteral("/config/kscreenlockerrc"),
                             QStringLiteral("[Daemon]\nAutolock=true\nTimeout=%1\nLockGrace=0\n")
                                 .arg(m_lockMinutes)
                                 .toUtf8())) {
        m_error = QStringLiteral("cannot write the locker's settings");
        return false;
    }
    // The bus gets a copy its user can read.
    if (!TestUser::copyBinary(QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")),
                              m_folder + QStringLiteral("/kwin_wayland")) ||
        (m_withPowerDevil &&
         !TestUser::copyBinary(powerDevilBinary, m_folder + QStringLiteral("/powerdevil"))) ||
        !QFile::copy(QStringLiteral(TOVANI_PRIVATE_BUS_CONFIG),
                     m_folder + QStringLiteral("/bus.conf"))) {
        // The chain stops at the first copy that fails, so one message covers them all.
        // PowerDevil's copy is only tried when asked for, so tests of KWin alone run where it is
        // not installed.
        m_error = QStringLiteral("cannot copy KWin, PowerDevil or the bus configuration");
        return false;
    }
    // Last, so that it covers everything written above.
    return TestUser::handOver(m_folder, m_error);
}

bool HeadlessKwin::startBus() {
    const QString bus = m_folder + QStringLiteral("/bus");
    m_bus.setStandardOutputFile(QProcess::nullDevice());
    m_bus.setStandardErrorFile(m_folder + QStringLiteral("/bus.log"));
    // --nofork keeps the daemon the process that m_bus watches. If it went to the background,
    // m_bus would look finished and the wait below would take that for a failure.
    TestUser::start(m_bus, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + m_folder + QStringLiteral("/bus.conf"),
                     QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                     QStringLiteral("--address=unix:path=") + bus});
    // The wait also ends when the daemon exits, which saves the rest of the 15 seconds. Both
    // outcomes make qWaitFor() return true, so the state is looked at once more afterwards.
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

// The base for KWin, PowerDevil and clients alike. WAYLAND_DISPLAY is left to the latter two, as
// KWin starts from this before its socket exists.
QProcessEnvironment HeadlessKwin::environment() const {
    QProcessEnvironment env =
        TestUser::sessionEnvironment(m_folder, QStringLiteral("KDE"), busAddress());
    if (!m_permissionChecks)
        env.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    return env;
}

// Needs a successful start(), which sets m_socket. The caller owns `process`: the destructor here
// does not stop it.
void HeadlessKwin::startClient(QProcess& process, const QString& program,
                               const QStringList& args) const {
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    process.setProcessEnvironment(env);
    TestUser::start(process, program, args);
}

bool HeadlessKwin::start() {
    if (!prepareFolder() || !startBus())
        return false;
    QProcessEnvironment env = environment();
    // The test reads KWin's own screenshots of what it shows.
    env.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    m_kwin.setProcessEnvironment(env);
    m_kwin.setWorkingDirectory(m_folder);
    m_kwin.setStandardOutputFile(m_folder + QStringLiteral("/kwin.log"));
    m_kwin.setStandardErrorFile(m_folder + QStringLiteral("/kwin.log"));
    // KWin knows a client by its /proc/PID/exe, which the test user may not read of root's
    // processes, such as the test itself, without CAP_SYS_PTRACE.
    TestUser::start(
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
        // The end of the log goes into the error, because the log itself disappears with the
        // folder.
        m_error = QStringLiteral("KWin did not open its socket: ") +
                  QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    // Set before startPowerDevil(), which passes it on as WAYLAND_DISPLAY.
    m_socket = path;
    return !m_withPowerDevil || startPowerDevil();
}

// Call it only when the bus is up: the connection is made once, at the first call, and kept. Qt
// finds connections by name throughout the process, so the folder is part of the name to keep two
// instances apart. isConnected() is asked first because interface() is null without a connection.
bool HeadlessKwin::waitForName(const QString& name, int timeoutMs) {
    if (m_connectionName.isEmpty()) {
        m_connectionName = QStringLiteral("kwin-test@") + m_folder;
        QDBusConnection::connectToBus(busAddress(), m_connectionName);
    }
    const QDBusConnection bus(m_connectionName);
    return QTest::qWaitFor(
        [&] { return bus.isConnected() && bus.interface()->isServiceRegistered(name).value(); },
        timeoutMs);
}

bool HeadlessKwin::startPowerDevil() {
    m_powerDevil.setStandardOutputFile(m_folder + QStringLiteral("/powerdevil.log"));
    m_powerDevil.setStandardErrorFile(m_folder + QStringLiteral("/powerdevil.log"));
    // Its daemon runs on Qt 5's Wayland platform, as in a Plasma session.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    m_powerDevil.setProcessEnvironment(env);
    TestUser::start(m_powerDevil, m_folder + QStringLiteral("/powerdevil"), {});
    // A started process does not offer its service yet, so the name on the bus is what counts.
    if (!m_powerDevil.waitForStarted(5000) || !waitForName(policyAgent, 30000)) {
        m_error = QStringLiteral("PowerDevil did not come up");
        return false;
    }
    return true;
}

bool HeadlessKwin::screenLocked() {
    // Besides waiting, this opens the connection used below; without PowerDevil, start() has not
    // done so.
    waitForName(QStringLiteral("org.freedesktop.ScreenSaver"), 5000);
    const QDBusMessage reply =
        QDBusConnection(m_connectionName)
            .call(QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetActive")));
    return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
}

bool HeadlessKwin::powerDevilInhibits(uint policy) {
    waitForName(policyAgent, 5000);
    QDBusMessage call = QDBusMessage::createMethodCall(
        policyAgent, QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent"), policyAgent,
        QStringLiteral("HasInhibition"));
    // `policy` has to stay a uint: Qt derives the D-Bus type from the argument's C++ type, and an
    // int would be sent with a different signature.
    call.setArguments({policy});
    const QDBusMessage reply = QDBusConnection(m_connectionName).call(call);
    return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
}

// KWin answers in two ways: the reply carries width, height, stride and format, and the raw pixels
// come through the pipe whose writing end the call hands over.
QImage HeadlessKwin::screenshot() const {
    QDBusConnection bus =
        QDBusConnection::connectToBus(busAddress(), QStringLiteral("kwin-screenshot"));
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    QDBusMessage reply;
    {
        // The message holds a copy of the pipe's end: gone before the pipe is read to its end.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
            QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureWorkspace"));
        // QDBusUnixFileDescriptor duplicates the descriptor, so the original can be closed at
        // once. A writing end left open in this process would keep readAll() below from ever
        // seeing the end of the data.
        call << QVariantMap() << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
        ::close(fds[1]);
        reply = bus.call(call, QDBus::Block, 15000);
    }
    QFile pipe;
    // Opened before the reply is checked, so that the early returns close the reading end too.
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
    // For example, 1280x800 with a stride of 5120 needs 4096000 bytes. With fewer, QImage would
    // read past the end of the buffer. The qint64 keeps the product from overflowing an int.
    if (width <= 0 || height <= 0 || data.size() < qint64(stride) * height)
        return {};
    // This QImage constructor only refers to `data`, which ends with this function; copy() gives
    // the result pixels of its own.
    return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, format)
        .copy();
}
