/*
 * Runs a pulseaudio process whose configuration, state, log and socket all sit in one temporary
 * folder. The constructor makes the folder, start() fills it and launches the server, and the
 * destructor stops the process before it removes the folder. Clients find the server through the
 * socket path that address() derives from the folder, so the same address holds across a stop and
 * a new start. A failed start() leaves its reason in m_error.
 */
#include "privatesoundserver.h"

#include "unixsocket.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

PrivateSoundServer::PrivateSoundServer() {
    // mkdtemp() replaces the X's in this buffer, so the array holds the real name afterwards. If
    // it fails, m_folder stays empty, which start() and the destructor both check.
    QByteArray pattern = QDir::temp().filePath(QStringLiteral("tovani-pulse.XXXXXX")).toLocal8Bit();
    if (::mkdtemp(pattern.data()))
        m_folder = QString::fromLocal8Bit(pattern);
}

PrivateSoundServer::~PrivateSoundServer() {
    stop();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

QString PrivateSoundServer::address() const {
    return QStringLiteral("unix:") + m_folder + QStringLiteral("/socket/native");
}

QProcessEnvironment PrivateSoundServer::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), address());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder + QStringLiteral("/client"));
    env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), m_folder + QStringLiteral("/client.conf"));
    env.insert(QStringLiteral("PULSE_COOKIE"), m_folder + QStringLiteral("/cookie"));
    return env;
}

void PrivateSoundServer::useInThisProcess() const {
    const QProcessEnvironment env = clientEnvironment();
    // Takes the values from clientEnvironment(), so clients in this process and child processes
    // given that environment agree on the server and its files.
    for (const char* name :
         {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG", "PULSE_COOKIE"})
        qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
}

QString PrivateSoundServer::toneProgram() {
    return QStringLiteral(TOVANI_PULSETONE);
}

bool PrivateSoundServer::start() {
    if (m_folder.isEmpty()) {
        m_error = QStringLiteral("no folder for the server");
        return false;
    }
    const QDir folder(m_folder);
    // mkpath() accepts folders that exist already, so a second start() passes through here too.
    for (const char* sub : {"socket", "home", "config", "runtime", "state", "client"})
        folder.mkpath(QLatin1String(sub));
    // A runtime folder has to be open to its owner alone, whatever the umask gave it.
    QFile::setPermissions(m_folder + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With auth-anonymous=1 a client needs no matching cookie. The socket path written here must
    // stay the one address() returns, or the wait below watches the wrong place.
    const QByteArray script =
        "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
        QFile::encodeName(m_folder) +
        "/socket/native\n"
        // Stands for the speakers: a sound card's sink is of the "sound" class.
        "load-module module-null-sink sink_name=speakers sink_properties=device.class=sound\n"
        "load-module module-null-sink sink_name=nowhere\n"
        "set-default-sink speakers\n";
    // Without "autospawn = no", a client that finds this server stopped could start another one by
    // itself.
    if (!writeFile(m_folder + QStringLiteral("/server.pa"), script) ||
        !writeFile(m_folder + QStringLiteral("/client.conf"), "autospawn = no\n")) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }

    // Nothing of the user's: no home, runtime folder or session bus of theirs.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("HOME"), m_folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder + QStringLiteral("/runtime/pulse"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), m_folder + QStringLiteral("/state"));
    // Nothing here creates this socket, so a connection to the session bus fails instead of
    // reaching the user's.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + m_folder + QStringLiteral("/no-bus"));
    m_server.setProcessEnvironment(env);
    m_server.setWorkingDirectory(m_folder);
    // Both streams go to one file, and appending keeps the output of earlier runs after a restart.
    m_server.setStandardOutputFile(m_folder + QStringLiteral("/server.log"), QIODevice::Append);
    m_server.setStandardErrorFile(m_folder + QStringLiteral("/server.log"), QIODevice::Append);
    // Run as root, as the suite may be, it only warns; no real-time priority for a test.
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--system=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                    QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
                    m_folder + QStringLiteral("/server.pa")});
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("pulseaudio did not start: %1").arg(m_server.errorString());
        return false;
    }
    // Drops the five characters of "unix:", so "unix:/tmp/a/socket/native" gives
    // "/tmp/a/socket/native".
    const QString socket = address().mid(5);
    // An early exit ends the wait as well, so a bad start need not take the full 15 seconds. That
    // makes `up` true for a dead server too, hence the second look at the state below.
    const bool up = QTest::qWaitFor(
        [&] {
            return m_server.state() == QProcess::NotRunning ||
                   UnixSocket::acceptsConnections(socket);
        },
        15000);
    if (!up || m_server.state() == QProcess::NotRunning) {
        QFile log(m_folder + QStringLiteral("/server.log"));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("pulseaudio did not open its socket: ") +
                  QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    return true;
}

void PrivateSoundServer::stop() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Asks first, so the server can shut down in order, and kills it only after five seconds
    // without an exit.
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        kill();
}

void PrivateSoundServer::kill() {
    m_server.kill();
    // Waits for the exit so that start() can use the same QProcess again and the folder is no
    // longer in use when it is removed.
    m_server.waitForFinished(5000);
}
