#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// The real program as the user starts it, with its own settings and state folders and the given
// session bus; launched again over the same folders, it finds what the last run left.
class TovaniProcess {
public:
    // `platform`: Qt's platform plugin ("xcb" on the test's X server, or "offscreen").
    TovaniProcess(QString sessionBusAddress, QString platform);
    ~TovaniProcess();

    // Writes settings into the settings file before a launch.
    void setSettings(const QVariantMap& values) const;
    QVariant setting(const QString& key) const;
    QString statePath(const QString& file) const;
    void setEnvironment(const QString& name, const QString& value);

    // Starts the program (by the given command line, e.g. a launcher entry's, else the built
    // program itself) and waits until it owns its name and has finished starting up.
    bool launch(const QStringList& command = {});
    // Asks it to quit over D-Bus and waits for it to end.
    bool quit();
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    // Whether the window module has been loaded into the process.
    bool hasWindowModule() const;

    // org.freedesktop.Application calls; false on an error reply.
    bool action(const QString& name, const QVariantList& parameter = {});
    bool activate();

private:
    bool call(const QString& method, const QVariantList& args);

    QString m_busAddress;
    QDBusConnection m_bus;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
};
