/*
 * Runs a headless GNOME desktop on two private D-Bus buses and lets a test question it and give it
 * input. start() brings the parts up in a fixed order: mocked system services, the session's
 * folder, gnome-shell, then gnome-session and the screen saver proxy, going on only when the part
 * before owns its bus name. The test's own connection, m_bus, is made last, and the queries, the
 * watches and the input all go through it, so they are of use only after start() returned true.
 * When a step fails, its reason is left in m_error and the destructor ends whatever was already
 * running.
 */
#include "headlessgnome.h"

#include "testuser.h"
#include "unixsocket.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// gnome-shell is told to listen under this name, start() looks for the socket by it inside
// m_folder, and later parts get it as WAYLAND_DISPLAY.
const QString socketName = QStringLiteral("wayland-gnome");
const QString screenSaverProxy = QStringLiteral("/usr/libexec/gsd-screensaver-proxy");
// Debian 12's systemd: gnome-session's flags for a program's inhibitor depend on it.
const QString systemdVersion = QStringLiteral("252.39-1~deb12u2");
} // namespace

namespace {
// Bus name and interface name are the same for these services, so one constant is often passed for
// both.
const QString sessionManager = QStringLiteral("org.gnome.SessionManager");
const QString idleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString idleMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString remoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

// Blocks for up to 10 seconds. An error, a timeout and a reply without arguments all give an
// invalid QVariant, which the callers convert to false, 0 or an empty text; they cannot tell a
// failed call from such an answer.
QVariant firstAnswer(const QDBusConnection& bus, const QString& service, const QString& path,
                     const QString& interface, const QString& method,
                     const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(args);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().first()
               : QVariant();
}
} // namespace

// Clients end before the compositor they may be connected to, the reverse of the order in start().
// The folder goes last, since the logs and the shell's socket are in it.
HeadlessGnome::~HeadlessGnome() {
    TestUser::stop(m_proxy);
    TestUser::stop(m_sessionManager);
    // gnome-shell may crash at SIGTERM; that is its own business here.
    TestUser::stop(m_shell);
    // An empty path means the current directory to QDir, so without this check a fixture that
    // never got its folder would delete the working directory.
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

bool HeadlessGnome::prepareFolder() {
    if (!TestUser::makeFolder(QStringLiteral("tovani-gnome"), m_folder, m_error))
        return false;
    // Left empty and passed to gnome-session as --autostart, so that the programs the machine
    // starts at login stay out of the test.
    QDir().mkpath(m_folder + QStringLiteral("/autostart"));
    QByteArray keyfile = "[org/gnome/desktop/session]\n";
    // With a delay of 0 no key is written and the schema's default applies; a delay of 5 gives the
    // line "idle-delay=uint32 5".
    if (m_idleDelay > 0)
        keyfile += "idle-delay=uint32 " + QByteArray::number(m_idleDelay) + '\n';
    // The file's name has to match --session=tovani in start(). No component is required, because
    // start() runs the shell itself.
    if (!TestUser::writeFile(m_folder +
                                 QStringLiteral("/config/gnome-session/sessions/tovani.session"),
                             "[GNOME Session]\nName=Tovani test\nRequiredComponents=\n") ||
        !TestUser::writeFile(m_folder + QStringLiteral("/config/glib-2.0/settings/keyfile"),
                             keyfile)) {
        m_error = QStringLiteral("cannot write the session's files");
        return false;
    }
    // Comes after the writes, so that the folder is handed over with its files already in it.
    return TestUser::handOver(m_folder, m_error);
}

bool HeadlessGnome::startSystemServices() {
    if (!m_system.startTemplate(QStringLiteral("logind"), true,
                                QStringLiteral("org.freedesktop.login1")) ||
        !m_system.startTemplate(QStringLiteral("upower"), true,
                                QStringLiteral("org.freedesktop.UPower")) ||
        !m_system.startPlainMock(QStringLiteral("org.freedesktop.systemd1"),
                                 QStringLiteral("/org/freedesktop/systemd1"),
                                 QStringLiteral("org.freedesktop.systemd1.Manager"), true))
        return false;
    // The property is added through the mock's own control interface. AddProperty expects a
    // variant, hence the QDBusVariant: a bare QString would go out as a plain string and not match
    // the signature.
    QDBusMessage version = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProperty"));
    version.setArguments({QStringLiteral("org.freedesktop.systemd1.Manager"),
                          QStringLiteral("Version"),
                          QVariant::fromValue(QDBusVariant(systemdVersion))});
    return m_system.connect(QStringLiteral("gnome-setup")).call(version).type() ==
           QDBusMessage::ReplyMessage;
}

// A part counts as up once it owns `busName` on the session bus, not merely when its process runs.
bool HeadlessGnome::startPart(QProcess& process, const QString& program, const QStringList& args,
                              const QString& busName) {
    QProcessEnvironment env =
        TestUser::sessionEnvironment(m_folder, QStringLiteral("GNOME"), m_session.address());
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
    // Still empty while the shell itself starts, so only the parts after it are pointed at its
    // display.
    if (!m_socket.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
    process.setProcessEnvironment(env);
    // Only the file name is used: /usr/libexec/gsd-screensaver-proxy logs to
    // gsd-screensaver-proxy.log.
    const QString log = m_folder + u'/' + QFileInfo(program).fileName() + QStringLiteral(".log");
    process.setStandardOutputFile(log);
    process.setStandardErrorFile(log);
    TestUser::start(process, program, args);
    if (!process.waitForStarted(5000) || !m_session.waitForName(busName, 60000)) {
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("%1 did not come up: %2")
                      .arg(program, QString::fromLocal8Bit(file.readAll().right(2000)));
        return false;
    }
    return true;
}

bool HeadlessGnome::start() {
    if (!m_session.isRunning() || !m_system.isRunning() || !startSystemServices()) {
        m_error = QStringLiteral("the private buses or their services did not start");
        return false;
    }
    if (!prepareFolder())
        return false;
    QStringList shellArgs{
        QStringLiteral("--headless"),        QStringLiteral("--wayland"),
        QStringLiteral("--no-x11"),          QStringLiteral("--wayland-display=") + socketName,
        QStringLiteral("--virtual-monitor"), QStringLiteral("1024x768")};
    // windows() depends on this: outside unsafe mode the shell refuses to run scripts through
    // Eval.
    if (m_unsafe)
        shellArgs << QStringLiteral("--unsafe-mode");
    if (!startPart(m_shell, QStringLiteral("gnome-shell"), shellArgs,
                   QStringLiteral("org.gnome.Mutter.IdleMonitor")))
        return false;
    // Owning the bus name does not prove that the Wayland socket accepts clients yet, so that is
    // waited for separately.
    const QString path = m_folder + u'/' + socketName;
    if (!QTest::qWaitFor([&] { return UnixSocket::acceptsConnections(path); }, 30000)) {
        m_error = QStringLiteral("gnome-shell did not open its socket");
        return false;
    }
    // Set only now, because startPart() takes a filled m_socket as the sign that there is a
    // display to offer.
    m_socket = path;
    if (!startPart(m_sessionManager, QStringLiteral("gnome-session"),
                   {QStringLiteral("--builtin"), QStringLiteral("--session=tovani"),
                    QStringLiteral("--autostart=") + m_folder + QStringLiteral("/autostart")},
                   QStringLiteral("org.gnome.SessionManager")) ||
        !startPart(m_proxy, screenSaverProxy, {}, QStringLiteral("org.freedesktop.ScreenSaver")))
        return false;
    m_bus = m_session.connect(QStringLiteral("gnome-test"));
    // The slots are found by their text at run time, so their names and the uint argument must
    // stay in step with the class.
    m_bus.connect(idleMonitor, idleMonitorPath, idleMonitor, QStringLiteral("WatchFired"), this,
                  SLOT(watchFired(uint)));
    m_bus.connect(sessionManager, QStringLiteral("/org/gnome/SessionManager/Presence"),
                  QStringLiteral("org.gnome.SessionManager.Presence"),
                  QStringLiteral("StatusChanged"), this, SLOT(statusChanged(uint)));
    return true;
}

bool HeadlessGnome::sessionInhibits(uint flags) {
    return firstAnswer(m_bus, sessionManager, QStringLiteral("/org/gnome/SessionManager"),
                       sessionManager, QStringLiteral("IsInhibited"), {flags})
        .toBool();
}

// Each entry joins the application's id and its flags, as in "tovani (8)". An inhibitor that goes
// away between the list and the two questions about it shows as " (0)".
QStringList HeadlessGnome::inhibitors() {
    QStringList found;
    const QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(sessionManager, QStringLiteral("/org/gnome/SessionManager"),
                                       sessionManager, QStringLiteral("GetInhibitors")));
    if (reply.arguments().isEmpty())
        return found;
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().first());
    const QString inhibitor = QStringLiteral("org.gnome.SessionManager.Inhibitor");
    for (const QDBusObjectPath& path : paths) {
        const QString app =
            firstAnswer(m_bus, sessionManager, path.path(), inhibitor, QStringLiteral("GetAppId"))
                .toString();
        const uint flags =
            firstAnswer(m_bus, sessionManager, path.path(), inhibitor, QStringLiteral("GetFlags"))
                .toUInt();
        found << QStringLiteral("%1 (%2)").arg(app).arg(flags);
    }
    return found;
}

// The returned id is the one WatchFired later carries; 0 means the call failed. The interval must
// stay a quint64, since Qt sends arguments by their own type and the method takes a 64-bit one.
uint HeadlessGnome::addIdleWatch(quint64 intervalMs) {
    return firstAnswer(m_bus, idleMonitor, idleMonitorPath, idleMonitor,
                       QStringLiteral("AddIdleWatch"), {intervalMs})
        .toUInt();
}

quint64 HeadlessGnome::idleTimeMs() {
    return firstAnswer(m_bus, idleMonitor, idleMonitorPath, idleMonitor,
                       QStringLiteral("GetIdletime"))
        .toULongLong();
}

uint HeadlessGnome::presence() {
    const QVariant status = firstAnswer(
        m_bus, sessionManager, QStringLiteral("/org/gnome/SessionManager/Presence"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {QStringLiteral("org.gnome.SessionManager.Presence"), QStringLiteral("status")});
    // Properties.Get wraps the value in a variant, which has to be opened before the number can be
    // read. A failed call reads as status 0.
    return status.value<QDBusVariant>().variant().toUInt();
}

// The first call opens a remote desktop session, and later calls reuse it.
bool HeadlessGnome::giveInput() {
    if (m_remoteSession.isEmpty()) {
        const QString path =
            firstAnswer(m_bus, remoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                        remoteDesktop, QStringLiteral("CreateSession"))
                .value<QDBusObjectPath>()
                .path();
        if (path.isEmpty())
            return false;
        const QDBusMessage started = m_bus.call(QDBusMessage::createMethodCall(
            remoteDesktop, path, remoteDesktop + QStringLiteral(".Session"),
            QStringLiteral("Start")));
        if (started.type() != QDBusMessage::ReplyMessage)
            return false;
        // Remembered only once started, so that after a failure the next call begins with a new
        // session.
        m_remoteSession = path;
    }
    QDBusMessage move = QDBusMessage::createMethodCall(
        remoteDesktop, m_remoteSession, remoteDesktop + QStringLiteral(".Session"),
        QStringLiteral("NotifyPointerMotionRelative"));
    // Both offsets are written as doubles because the method takes D-Bus doubles; integers would
    // not match its signature.
    move.setArguments({5.0, 5.0});
    return m_bus.call(move).type() == QDBusMessage::ReplyMessage;
}

// One line for each window: title, x, y, width, height and maximized state, such as
// "Editor|0|32|640|480|0". None means the shell could not be asked, while an empty list means it
// has no windows.
std::optional<QStringList> HeadlessGnome::windows() {
    const QString script = QStringLiteral(
        "global.get_window_actors().map(a => { const w = a.meta_window;"
        " const r = w.get_frame_rect();"
        " return [w.get_title(), r.x, r.y, r.width, r.height, w.get_maximized()].join('|'); })"
        ".join('\\n')");
    QDBusMessage eval = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"));
    eval << script;
    const QDBusMessage reply = m_bus.call(eval, QDBus::Block, 10000);
    // Eval returns a success flag and a text. The flag is false when the script threw or was
    // refused, even though the D-Bus call itself succeeded.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2 ||
        !reply.arguments().at(0).toBool())
        return std::nullopt;
    // Eval answers with the value as JSON: here a string.
    const QString list =
        QJsonDocument::fromJson("[" + reply.arguments().at(1).toString().toUtf8() + "]")
            .array()
            .first()
            .toString();
    // Splitting an empty text would give one empty entry, which would count as a window.
    return list.isEmpty() ? QStringList() : list.split(u'\n');
}
