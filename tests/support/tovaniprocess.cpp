/*
 * Runs the program as a child process over temporary folders and drives it from outside: by
 * settings written before a launch, by further runs of the same binary, and by D-Bus calls. The
 * main process and the further runs share one environment, so a change to it counts only for
 * processes started later. launch() creates the process object that stopping and waiting work on;
 * the folders outlive it, so a second launch finds the first one's files.
 */
#include "tovaniprocess.h"

#include "dbusmockfixture.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {
const QString appId = QStringLiteral("app.tovani.Tovani");
// The Application interface is served at the application's id with its dots turned into slashes.
const QString appPath = QStringLiteral("/app/tovani/Tovani");
} // namespace

// m_bus is built from m_busAddress, which the class therefore declares first. The object's own
// address in the connection name keeps two instances alive at once from sharing, and closing, one
// connection.
TovaniProcess::TovaniProcess(QString sessionBusAddress, QString platform)
    : m_busAddress(std::move(sessionBusAddress))
    , m_bus(QDBusConnection::connectToBus(
          m_busAddress, QStringLiteral("tovani-process-%1").arg(reinterpret_cast<quintptr>(this))))
    , m_program(QStringLiteral(TOVANI_BINARY)) {
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         m_home.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_STATE_HOME"),
                         m_home.filePath(QStringLiteral("state")));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    m_environment.remove(QStringLiteral("XDG_SESSION_ID"));
}

TovaniProcess::~TovaniProcess() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }
    QDBusConnection::disconnectFromBus(m_bus.name());
}

QString TovaniProcess::settingsPath() const {
    return m_home.filePath(QStringLiteral("config/tovani/tovani.conf"));
}

// QSettings writes the file when it goes out of scope, so the values are on disk before a launch
// reads them. Keys not given keep what they had.
void TovaniProcess::setSettings(const QVariantMap& values) const {
    QSettings file(settingsPath(), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        file.setValue(it.key(), it.value());
}

QVariant TovaniProcess::setting(const QString& key) const {
    const QSettings file(settingsPath(), QSettings::IniFormat);
    return file.value(key);
}

QString TovaniProcess::statePath(const QString& file) const {
    return m_home.filePath(QStringLiteral("state/tovani/") + file);
}

void TovaniProcess::setEnvironment(const QString& name, const QString& value) {
    m_environment.insert(name, value);
}

void TovaniProcess::setWaylandSession(const QString& socket, const QString& desktop,
                                      const QString& systemBus) {
    setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket);
    setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    setEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
}

bool TovaniProcess::launchInMode(const QString& mode) {
    const bool atLaunch = mode == QStringLiteral("jiggler");
    // activateOnLaunch is written for the other modes as well, so that a true left by an earlier
    // launch does not start a session.
    setSettings({{QStringLiteral("mode"), mode}, {QStringLiteral("activateOnLaunch"), atLaunch}});
    return launch() && (atLaunch || run({QStringLiteral("--start"), mode}) == 0);
}

bool TovaniProcess::launch() {
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_environment);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(m_program, QStringList());
    if (!m_process->waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(15000);
    // A started process is not yet on the bus, so its name is polled for, up to 15 seconds. If it
    // never appears, the check below decides.
    while (!deadline.hasExpired() && !m_bus.interface()->isServiceRegistered(appId).value())
        QTest::qWait(20);
    // Start-up runs before the event loop: the first answer comes after it.
    return isResponding();
}

bool TovaniProcess::isResponding() {
    if (!m_process || m_process->state() != QProcess::Running)
        return false;
    return PrivateBus::applicationAnswers(m_bus, appId, 15000);
}

int TovaniProcess::run(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_program, arguments);
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

TovaniProcess::Ran TovaniProcess::runCapturing(const QStringList& arguments, int timeoutMs) const {
    auto process = command(arguments);
    process->start();
    Ran ran;
    // After a timeout or a crash the caller gets the untouched Ran: status -1 and no output, even
    // if something was printed.
    if (!process->waitForFinished(timeoutMs) || process->exitStatus() != QProcess::NormalExit) {
        process->kill();
        process->waitForFinished(1000);
        return ran;
    }
    ran.status = process->exitCode();
    ran.out = QString::fromUtf8(process->readAllStandardOutput());
    ran.err = QString::fromUtf8(process->readAllStandardError());
    return ran;
}

std::unique_ptr<QProcess> TovaniProcess::command(const QStringList& arguments) const {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setProgram(m_program);
    process->setArguments(arguments);
    return process;
}

bool TovaniProcess::quit() {
    if (!m_process)
        return true;
    // The call's result is ignored because the exit decides: the program may be gone before its
    // answer arrives.
    action(QStringLiteral("quit"));
    const bool ended = m_process->waitForFinished(10000);
    return ended && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void TovaniProcess::kill() {
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(10000);
}

std::optional<int> TovaniProcess::waitForExit(int timeoutMs) {
    if (!m_process || !m_process->waitForFinished(timeoutMs))
        return std::nullopt;
    const int code = m_process->exitCode();
    // After a crash on Unix, QProcess holds the signal's number as the exit code: SIGKILL, 9,
    // gives 137.
    return m_process->exitStatus() == QProcess::NormalExit ? code : 128 + code;
}

bool TovaniProcess::hasWindowModule() const {
    // The kernel lists the files mapped into a process here. With no process the pid is 0, the
    // file does not open and the answer is false.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("tovani-windows.so");
}

bool TovaniProcess::action(const QString& name, const QVariantList& parameter) {
    // The interface takes the parameter as an array of variants, empty for an action without one,
    // and platform data last, here an empty map.
    QVariantList wrapped;
    for (const QVariant& p : parameter)
        wrapped << QVariant::fromValue(QDBusVariant(p));
    return call(QStringLiteral("ActivateAction"), {name, wrapped, QVariantMap()});
}

bool TovaniProcess::activate() {
    return call(QStringLiteral("Activate"), {QVariantMap()});
}

bool TovaniProcess::call(const QString& method, const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        appId, appPath, QStringLiteral("org.freedesktop.Application"), method);
    m.setArguments(args);
    // Blocks without handling events, so a service living in this thread cannot answer meanwhile.
    // An error reply and ten seconds without an answer both give false.
    return m_bus.call(m, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}
