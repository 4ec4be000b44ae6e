/*
 * Runs a private dbus-daemon for a test and puts python-dbusmock processes on it in place of real
 * services. The constructor starts the daemon and reads the address it prints; connections and
 * mocks then use that address. The functions that start a mock all end in startMock(), which
 * returns once the expected name is on the bus or the wait runs out. The destructor takes
 * everything down in turn: connections, mocks, daemon.
 */
#include "dbusmockfixture.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace {
// The system python: another python3 earlier on PATH may lack the dbus module.
const QString python = QStringLiteral("/usr/bin/python3");
} // namespace

PrivateBus::PrivateBus(const QStringList& serviceFolders)
    : m_daemon(std::make_unique<QProcess>()) {
    QString config = QStringLiteral(TOVANI_PRIVATE_BUS_CONFIG);
    if (!serviceFolders.isEmpty()) {
        QFile shared(config);
        // Leaving early here or below keeps the address empty and the daemon unstarted, which the
        // destructor allows for.
        if (!shared.open(QIODevice::ReadOnly))
            return;
        QString text = QString::fromUtf8(shared.readAll());
        QString folders;
        for (const QString& folder : serviceFolders)
            folders +=
                QStringLiteral("  <servicedir>%1</servicedir>\n").arg(folder.toHtmlEscaped());
        // The extra folders go just before the closing element of a copy, so the shared
        // configuration stays untouched. The paths were escaped above because an ampersand in one
        // would make the XML invalid.
        text.replace(QStringLiteral("</busconfig>"), folders + QStringLiteral("</busconfig>"));
        config = m_configFolder.filePath(QStringLiteral("bus.conf"));
        // This file object ends with the block, which flushes and closes it before the daemon
        // reads the configuration.
        QFile own(config);
        if (!own.open(QIODevice::WriteOnly) || own.write(text.toUtf8()) < 0)
            return;
    }
    m_daemon->setProgram(QStringLiteral("dbus-daemon"));
    // Without --nofork the daemon would detach and the QProcess would lose hold of it. The address
    // is printed to descriptor 1, standard output, where the loop below picks it up.
    m_daemon->setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:tmpdir=/tmp")});
    m_daemon->start();
    if (!m_daemon->waitForStarted(5000))
        return;
    QDeadlineTimer deadline(5000);
    // Waits for a whole line, as a partial one would give a cut-off address; after 5 seconds it
    // reads whatever is there.
    while (!m_daemon->canReadLine() && !deadline.hasExpired())
        m_daemon->waitForReadyRead(100);
    m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : m_connectionNames)
        QDBusConnection::disconnectFromBus(name);
    // Mocks go before the daemon they are connected to. Each gets 3 seconds to end by itself
    // before it is killed, and the last wait collects the killed process.
    for (auto& mock : m_mocks) {
        mock->terminate();
        if (!mock->waitForFinished(3000))
            mock->kill();
        mock->waitForFinished(1000);
    }
    if (m_daemon->state() != QProcess::NotRunning) {
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(3000))
            m_daemon->kill();
        m_daemon->waitForFinished(1000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    // Connection names are process-wide: make them unique to this bus.
    const QString unique = name + QLatin1Char('@') + m_address;
    // Kept for the destructor. The list grows with each call, so its size also gives the probe
    // connections fresh names: with 3 entries the next is probe-3.
    m_connectionNames << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

// The bus name is not passed to dbusmock as an argument here; it only tells startMock() what to
// wait for and what to put in the environment.
bool PrivateBus::startTemplate(const QString& templateName, bool system, const QString& busName,
                               const QString& parameters) {
    QStringList args{QStringLiteral("--template"), templateName};
    if (!parameters.isEmpty())
        args << QStringLiteral("--parameters") << parameters;
    return startMock(system, args, busName);
}

bool PrivateBus::startPlainMock(const QString& busName, const QString& path,
                                const QString& interface, bool system) {
    return startMock(system, {busName, path, interface}, busName);
}

bool PrivateBus::startMock(bool system, const QStringList& arguments, const QString& busName) {
    auto process = std::make_unique<QProcess>();
    // The mock serves on this bus whichever bus it believes it is on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    // Read by templates that serve the name they are started for (cookieservice.py).
    env.insert(QStringLiteral("TOVANI_MOCK_BUS_NAME"), busName);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(python,
                   QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"),
                               system ? QStringLiteral("--system") : QStringLiteral("--session")} +
                       arguments);
    if (!process->waitForStarted(5000))
        return false;
    // Recorded before the wait, so a mock whose name never appears is still stopped later. Both
    // lists grow together, and an index in one is the index in the other.
    m_mocks.push_back(std::move(process));
    m_mockNames << busName;
    return waitForName(busName);
}

bool PrivateBus::stopMock(const QString& busName) {
    const qsizetype index = m_mockNames.indexOf(busName);
    if (index < 0)
        return false;
    // Moved out first, so that erasing the entry does not destroy the process before it is killed
    // and waited for.
    std::unique_ptr<QProcess> mock = std::move(m_mocks[size_t(index)]);
    m_mocks.erase(m_mocks.begin() + index);
    m_mockNames.removeAt(index);
    mock->kill();
    mock->waitForFinished(3000);
    QDBusConnection probe = connect(QStringLiteral("probe-%1").arg(m_connectionNames.size()));
    // The end of the process is not enough: this waits up to 5 seconds for the daemon to drop the
    // name too.
    return QTest::qWaitFor([&] { return !probe.interface()->isServiceRegistered(busName); }, 5000);
}

bool PrivateBus::waitForName(const QString& busName, int timeoutMs) {
    const QString probeName = QStringLiteral("probe-%1").arg(m_connectionNames.size());
    QDBusConnection probe = connect(probeName);
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // isConnected() must come first, since interface() is null on a connection that failed.
        if (probe.isConnected() && probe.interface()->isServiceRegistered(busName))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// A program can own its name before its event loop runs, so the name alone does not show that it
// answers calls.
bool PrivateBus::waitForStartUp(const QString& busName) {
    return waitForName(busName) &&
           applicationAnswers(connect(QStringLiteral("startup-%1").arg(m_connectionNames.size())),
                              busName, 15000);
}

// The name a.b.C is asked at the path /a/b/C.
bool PrivateBus::applicationAnswers(const QDBusConnection& bus, const QString& busName,
                                    int timeoutMs) {
    // The application object at the path its name gives, whose calls are answered on the
    // program's main thread once its event loop runs; asked again until it is there.
    const QString path =
        QLatin1Char('/') + QString(busName).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QDBusMessage introspect = QDBusMessage::createMethodCall(
        busName, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    QDeadlineTimer deadline(timeoutMs);
    do {
        // Each call gets the time that is left, at least 1 ms, and the loop asks at least once
        // even with a timeout of 0.
        const QDBusMessage reply = QDBusConnection(bus).call(
            introspect, QDBus::Block, int(std::max<qint64>(deadline.remainingTime(), 1)));
        // A reply alone is not enough; its XML has to list the application interface.
        if (reply.type() == QDBusMessage::ReplyMessage &&
            reply.arguments().value(0).toString().contains(
                QLatin1String("org.freedesktop.Application")))
            return true;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return false;
}

bool PrivateBus::startTrayHost() {
    const QString name = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QString path = QStringLiteral("/StatusNotifierWatcher");
    // The plain mock starts without the members a tray client looks for; they are added below. A
    // program under test should start after this function has returned.
    if (!startPlainMock(name, path, name))
        return false;
    QDBusInterface mock(name, path, QStringLiteral("org.freedesktop.DBus.Mock"),
                        connect(QStringLiteral("tray-host")));
    const auto set = [&](const QString& property, const QVariant& value) {
        return mock.call(QStringLiteral("AddProperty"), name, property, value).type() ==
               QDBusMessage::ReplyMessage;
    };
    return set(QStringLiteral("IsStatusNotifierHostRegistered"), true) &&
           set(QStringLiteral("ProtocolVersion"), 0) &&
           mock.call(QStringLiteral("AddMethod"), name,
                     QStringLiteral("RegisterStatusNotifierItem"), QStringLiteral("s"), QString(),
                     QString())
                   .type() == QDBusMessage::ReplyMessage;
}

bool PrivateBus::startServiceManager() {
    return startTemplate(QStringLiteral(TOVANI_MOCK_TEMPLATES "/systemdmanager.py"), false,
                         QStringLiteral("org.freedesktop.systemd1"));
}

bool PrivateBus::startMutterIdleMonitor(quint64 idleMs) {
    // An idle time of 5000 gives the JSON text {"idletime": 5000}.
    return startTemplate(QStringLiteral(TOVANI_MOCK_TEMPLATES "/mutteridlemonitor.py"), false,
                         QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                         QStringLiteral("{\"idletime\": %1}").arg(idleMs));
}
