#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <optional>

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
    QString settingsPath() const;
    QString statePath(const QString& file) const;
    void setEnvironment(const QString& name, const QString& value);
    // Another build of the program (an installed one); the build tree's by default.
    void setProgram(const QString& path) { m_program = path; }

    // The program in a Wayland session of `desktop` (XDG_CURRENT_DESKTOP) on the compositor at
    // `socket`, with `systemBus` as its system bus.
    void setWaylandSession(const QString& socket, const QString& desktop, const QString& systemBus);

    // Starts the program and waits until it owns its name and has finished starting up.
    bool launch();
    // Launches it and starts a session of `mode` with `tovani --start`; the pointer nudger
    // without pointer access starts at launch instead, as started by hand it first asks whether
    // to go on without moving the pointer.
    bool launchInMode(const QString& mode);
    // Runs the program once more with `arguments`, as from a terminal, and waits for its end:
    // its exit status, -1 when it did not end normally.
    int run(const QStringList& arguments) const;
    // The same, keeping what it printed.
    struct Ran {
        int status = -1;
        QString out;
        QString err;
    };
    Ran runCapturing(const QStringList& arguments, int timeoutMs = 15000) const;
    // Another run of the program as from a terminal, not waited for (the caller starts it).
    std::unique_ptr<QProcess> command(const QStringList& arguments) const;
    QProcessEnvironment environment() const { return m_environment; }
    QString program() const { return m_program; }
    // Asks it to quit over D-Bus and waits for it to end.
    bool quit();
    // Whether it is running and answers on the bus.
    bool isResponding();
    // Ends it at once with SIGKILL, as a crash would, and waits until it is gone.
    void kill();
    // Waits for it to end by itself: its exit status, or 128 + the signal that ended it (as a
    // shell tells them); none when it is still running after `timeoutMs`.
    std::optional<int> waitForExit(int timeoutMs);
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
    QString m_program;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
};
