/*
 * Runs sway in a fresh temporary folder and sends it commands through swaymsg. start() makes sure
 * of the test user when root, prepares the folder and its configuration, launches sway and waits
 * until a Wayland socket in the folder accepts connections. The folder ties the parts together:
 * swaymsgAnswer() finds the IPC socket there by its name pattern at each call, so commands need a
 * running sway.
 */
#include "headlesssway.h"

#include "unixsocket.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace {
bool isRoot() {
    return ::geteuid() == 0;
}
} // namespace

// The user the compositors run as under root; made once, whichever test gets here first.
// Several tests may ask at the same moment, so the check and the creation happen under one lock.
bool HeadlessSway::ensureTestUser() {
    if (::getpwnam(HeadlessSway::testUser))
        return true;
    // The script checks again under the lock: a process that waited while another made the user
    // finds it there and skips useradd, which fails for an existing name.
    const QString script = QStringLiteral("id -u %1 >/dev/null 2>&1 || useradd --system "
                                          "--no-create-home --shell /usr/sbin/nologin %1")
                               .arg(QString::fromLatin1(HeadlessSway::testUser));
    QProcess::execute(QStringLiteral("flock"),
                      {QStringLiteral("/tmp/tovani-test-user.lock"), QStringLiteral("sh"),
                       QStringLiteral("-c"), script});
    // The user database decides, not the script's exit code.
    return ::getpwnam(HeadlessSway::testUser) != nullptr;
}

void HeadlessSway::kill() {
    m_sway.kill();
    m_sway.waitForFinished(5000);
}

// Asks sway to end first and kills it only after 5 seconds. The folder is removed after that,
// since sway keeps its sockets and log in it.
HeadlessSway::~HeadlessSway() {
    if (m_sway.state() != QProcess::NotRunning) {
        m_sway.terminate();
        if (!m_sway.waitForFinished(5000))
            m_sway.kill();
        m_sway.waitForFinished(2000);
    }
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

// Relies on swaymsgAnswer() returning something non-empty for each success, even a silent one.
bool HeadlessSway::swaymsg(const QStringList& args) const {
    return !swaymsgAnswer(args).isEmpty();
}

// QDir::System is needed for entryList() to list sockets, which are not regular files.
QByteArray HeadlessSway::swaymsgAnswer(const QStringList& args) const {
    // Sway names its IPC socket after its user and process: sway-ipc.UID.PID.sock.
    const QStringList sockets = QDir(m_folder).entryList({QStringLiteral("sway-ipc.*.sock")},
                                                         QDir::System | QDir::NoDotAndDotDot);
    if (sockets.isEmpty())
        return {};
    QProcess message;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SWAYSOCK"), m_folder + u'/' + sockets.first());
    message.setProcessEnvironment(env);
    message.setStandardErrorFile(QProcess::nullDevice());
    message.start(QStringLiteral("swaymsg"), args);
    // waitForFinished() is also false when swaymsg could not be started, so a missing program
    // counts as a failure like a timeout or a non-zero exit code.
    if (!message.waitForFinished(10000) || message.exitStatus() != QProcess::NormalExit ||
        message.exitCode() != 0)
        return {};
    const QByteArray out = message.readAllStandardOutput();
    // A success without output becomes a single newline, to keep it apart from the empty answer
    // that means failure.
    return out.isEmpty() ? QByteArray("\n") : out;
}

bool HeadlessSway::prepareFolder() {
    // mkdtemp() replaces the six X in the buffer itself, so `pattern` holds the real name
    // afterwards. m_folder is set only then, and the destructor has nothing to remove if this
    // failed.
    QByteArray pattern = QDir::temp().filePath(QStringLiteral("tovani-sway.XXXXXX")).toLocal8Bit();
    if (!::mkdtemp(pattern.data())) {
        m_error = QStringLiteral("no runtime folder");
        return false;
    }
    m_folder = QString::fromLocal8Bit(pattern);
    QFile config(m_folder + QStringLiteral("/config"));
    if (!config.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    config.write("output HEADLESS-1 resolution 1280x800\n");
    config.close();
    if (isRoot()) {
        // Not null here, because start() calls ensureTestUser() first under root.
        const passwd* user = ::getpwnam(testUser);
        // The folder must belong to the test user, or sway could not create its sockets in it.
        for (const QString& path : {m_folder, config.fileName()}) {
            if (::chown(path.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
                m_error = QStringLiteral("cannot hand %1 to the test user").arg(path);
                return false;
            }
        }
    }
    return QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool HeadlessSway::start() {
    if (isRoot() && !ensureTestUser()) {
        m_error = QStringLiteral("cannot create the test user %1").arg(testUser);
        return false;
    }
    if (!prepareFolder())
        return false;
    // Starts empty rather than from the test's environment, so that a desktop's WAYLAND_DISPLAY or
    // DISPLAY does not reach sway. PATH is passed on to find the program.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), m_folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_sway.setProcessEnvironment(env);
    m_sway.setStandardOutputFile(m_folder + QStringLiteral("/sway.log"));
    m_sway.setStandardErrorFile(m_folder + QStringLiteral("/sway.log"));
    const QStringList sway{QStringLiteral("sway"), QStringLiteral("-c"),
                           m_folder + QStringLiteral("/config")};
    // setpriv changes the user and then replaces itself with sway, so m_sway's process is sway
    // itself and terminate() and kill() reach it.
    if (isRoot()) {
        const QString user = QString::fromLatin1(testUser);
        m_sway.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + user,
                                                            QStringLiteral("--regid=") + user,
                                                            QStringLiteral("--init-groups")} +
                                                    sway);
    } else {
        m_sway.start(sway.first(), sway.mid(1));
    }
    if (!m_sway.waitForStarted(5000)) {
        m_error = QStringLiteral("sway did not start: %1").arg(m_sway.errorString());
        return false;
    }
    // Sway picks the number in its socket's name, so the folder is searched for it. A name such as
    // wayland-1.lock is the lock file beside wayland-1 and is passed over.
    const bool up = QTest::qWaitFor(
        [this] {
            const QStringList sockets = QDir(m_folder).entryList(
                {QStringLiteral("wayland-*")}, QDir::System | QDir::NoDotAndDotDot);
            for (const QString& name : sockets) {
                const QString path = m_folder + u'/' + name;
                if (!name.endsWith(QLatin1String(".lock")) &&
                    UnixSocket::acceptsConnections(path)) {
                    m_socket = path;
                    return true;
                }
            }
            // Ends the wait early when sway has exited. `up` is then true with m_socket still
            // empty, which is why both are checked below.
            return m_sway.state() == QProcess::NotRunning;
        },
        15000);
    if (!up || m_socket.isEmpty()) {
        QFile log(m_folder + QStringLiteral("/sway.log"));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("sway did not open its socket: ") +
                  QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    return true;
}
