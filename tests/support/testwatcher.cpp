/*
 * Plays the tray watcher of a panel on the test's bus. A start opens a fresh connection, exports
 * this object there and then claims the watcher's name; calls from tray programs arrive as slots,
 * which record the item and announce it by signal. Stopping closes the connection, which also
 * gives up the name.
 */
#include "testwatcher.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QTest>

namespace {
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
} // namespace

TestWatcher::TestWatcher(QString busAddress)
    : m_address(std::move(busAddress)) {}

TestWatcher::~TestWatcher() {
    stop();
}

bool TestWatcher::start(bool withHost) {
    stop();
    // Qt hands back the existing connection for a name it knows, so the counter makes each start a
    // new one.
    m_connectionName =
        QStringLiteral("test-watcher-%1-%2").arg(reinterpret_cast<quintptr>(this)).arg(++m_starts);
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_connectionName);
    m_items.clear();
    m_host = withHost;
    // Exported before the name is claimed, so a client that sees the name appear finds the object
    // in place.
    if (!bus.registerObject(watcherPath, this, QDBusConnection::ExportAllContents))
        return false;
    // A closed connection reaches the bus a moment later: until then the name keeps its owner.
    const QDeadlineTimer deadline(5000);
    while (bus.interface()->isServiceRegistered(watcherName) && !deadline.hasExpired())
        QTest::qWait(20);
    m_running = bus.interface()->registerService(watcherName).value() ==
                QDBusConnectionInterface::ServiceRegistered;
    return m_running;
}

void TestWatcher::stop() {
    if (m_connectionName.isEmpty())
        return;
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    m_running = false;
}

void TestWatcher::addHost() {
    m_host = true;
    emit StatusNotifierHostRegistered();
}

void TestWatcher::RegisterStatusNotifierItem(const QString& service) {
    // A path alone names an item of the caller.
    const QString full =
        service.startsWith(QLatin1Char('/')) ? message().service() + service : service;
    // For example, "/StatusNotifierItem" from caller :1.7 is stored as ":1.7/StatusNotifierItem".
    m_items << full;
    m_registrations << full;
    emit StatusNotifierItemRegistered(full);
}

void TestWatcher::RegisterStatusNotifierHost(const QString&) {
    addHost();
}
