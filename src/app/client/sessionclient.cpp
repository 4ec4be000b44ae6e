/*
 * Reaches the running program over D-Bus with blocking calls: one reads all properties of the
 * session interface, another calls a method on it, and ensureRunning() first launches the program
 * if its bus name has no owner. After follow(), bus signals are reduced to two bare notices,
 * changed and lost, which carry no values, so a receiver reads properties() again.
 */
#include "sessionclient.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {
const QString service = QStringLiteral("app.tovani.Tovani");
const QString path = QStringLiteral("/app/tovani/Tovani");
const QString interface = QStringLiteral("app.tovani.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Long enough for a Tovani that is still starting up.
constexpr int callTimeoutMs = 15000;
constexpr int startTimeoutMs = 15000;
} // namespace

SessionClient::SessionClient(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus)) {}

// The connection is tested first, so the bus interface is not asked on a dead connection.
bool SessionClient::isRunning() const {
    return m_bus.isConnected() && m_bus.interface()->isServiceRegistered(service).value();
}

bool SessionClient::ensureRunning() {
    if (!m_bus.isConnected())
        return false;
    if (isRunning())
        return true;
    // Started detached and without arguments, so it outlives this process and does not repeat this
    // command line.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {}))
        return false;
    // Launching says nothing about readiness, so the name is polled every 50 ms until it is owned
    // or 15 seconds have passed.
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (isRunning())
            return true;
        QThread::msleep(50);
    }
    return false;
}

QVariantMap SessionClient::properties() const {
    if (!isRunning())
        return {};
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, propertiesInterface,
                                                      QStringLiteral("GetAll"));
    // GetAll takes the name of the interface whose properties are wanted.
    get << interface;
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first());
}

std::optional<QString> SessionClient::call(const QString& method, const QVariantList& arguments,
                                           QVariant* result) const {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    // The error's name stands in for a missing message, so a failure still has some text. On
    // failure, or when the reply has no arguments, `result` keeps its old value.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    if (result && !reply.arguments().isEmpty())
        *result = reply.arguments().first();
    return std::nullopt;
}

// Meant to be called once: each call adds another watcher, and with it another notice for each
// change of owner.
void SessionClient::follow() {
    m_bus.connect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    auto* watcher =
        new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // An empty owner means the name was given up; a new one means the program has come
                // up, and its state must be read afresh.
                if (owner.isEmpty())
                    emit lost();
                else
                    emit changed();
            });
}

void SessionClient::onPropertiesChanged(const QString& changedInterface, const QVariantMap&,
                                        const QStringList&) {
    // Properties of other interfaces at the same path are announced through this signal too.
    if (changedInterface == interface)
        emit changed();
}
