#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A private D-Bus daemon for one test, with python3-dbusmock services on it. The same bus can
// stand in for the session bus or the system bus; everything started is stopped on destruction.
class PrivateBus {
public:
    // The bus offers only the services started on it, and those a `.service` file in one of
    // `serviceFolders` names (as a desktop's launcher finds them): never one the machine has
    // installed.
    explicit PrivateBus(const QStringList& serviceFolders = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // A fresh connection of this process to the bus.
    QDBusConnection connect(const QString& name);

    // Starts `python3 -m dbusmock` with the template and parameters, as a system-bus service
    // when `system` is true, and waits until it owns `busName`. Returns false when it did not.
    bool startTemplate(const QString& templateName, bool system, const QString& busName,
                       const QString& parameters = QString());
    // A plain mock: one name, one object, one interface; methods are added with AddMethod.
    bool startPlainMock(const QString& busName, const QString& path, const QString& interface,
                        bool system = false);
    // A StatusNotifierWatcher with a host, as a desktop's panel runs one: the program's tray icon
    // is taken, so it never stands in for a missing tray with its main window.
    bool startTrayHost();
    // GNOME's idle monitor (mutteridlemonitor.py), idle for `idleMs` at the start; the test
    // moves its idle time with SetIdletime on the mock interface.
    bool startMutterIdleMonitor(quint64 idleMs = 0);
    // The user's service manager (systemdmanager.py), with no units running; the test starts
    // and ends them with StartUnit and EndUnit on the mock interface.
    bool startServiceManager();

    // Stops the mock that was started for `busName`, as a crashing service would end, and
    // waits until the name is gone from the bus.
    bool stopMock(const QString& busName);
    // Waits (processing events) until `busName` is owned on the bus.
    bool waitForName(const QString& busName, int timeoutMs = 10000);
    // Waits until `busName` is owned and its application object answers: a program that takes
    // its name early answers once its start-up, which runs before its event loop, is over. (The
    // bus library answers a Peer.Ping on its own thread before that.)
    bool waitForStartUp(const QString& busName);
    // Whether the program owning `busName` answers from its main thread (not only from its bus
    // library's own thread) within `timeoutMs`.
    static bool applicationAnswers(const QDBusConnection& bus, const QString& busName,
                                   int timeoutMs);

private:
    bool startMock(bool system, const QStringList& arguments, const QString& busName);

    QTemporaryDir m_configFolder;
    std::unique_ptr<QProcess> m_daemon;
    std::vector<std::unique_ptr<QProcess>> m_mocks;
    QStringList m_mockNames; // the bus name each of m_mocks was started for
    QString m_address;
    QStringList m_connectionNames;
};
