#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

// A small org.kde.StatusNotifierWatcher with its tray host, as a panel runs one, in the test's
// own process on a bus of the test's. It stops and starts again as a restarting panel does (each
// start is a new connection, so the name gets a new owner), and records every item registered.
class TestWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit TestWatcher(QString busAddress);
    ~TestWatcher() override;

    // Takes the watcher's name. Without a host, the items it takes are shown nowhere.
    bool start(bool withHost = true);
    void stop();
    bool isRunning() const { return m_running; }
    // A host starts showing the items.
    void addHost();

    // Every service registered, oldest first, across restarts.
    QStringList registrations() const { return m_registrations; }
    QStringList registeredItems() const { return m_items; }
    bool isHostRegistered() const { return m_host; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QString m_address;
    QString m_connectionName;
    int m_starts = 0;
    bool m_running = false;
    bool m_host = false;
    QStringList m_items;
    QStringList m_registrations;
};
