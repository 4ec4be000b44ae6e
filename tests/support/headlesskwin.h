#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <utility>

// A real KWin for one test: Debian's kwin_wayland on its virtual backend, on a session bus of
// its own, with its built-in screen locker (org.freedesktop.ScreenSaver) and, when asked,
// PowerDevil beside it. It runs as HeadlessSway's test user under root, in a runtime folder of
// its own, from copies of the binaries: the installed ones carry file capabilities, which a
// container may refuse to run. Stopped and cleaned up on destruction.
class HeadlessKwin {
public:
    HeadlessKwin() = default;
    ~HeadlessKwin();
    HeadlessKwin(const HeadlessKwin&) = delete;
    HeadlessKwin& operator=(const HeadlessKwin&) = delete;

    // Whether KWin checks which programs may bind its restricted globals (on by default, as in a
    // session: then only those its desktop entries grant them get them).
    void setPermissionChecks(bool on) { m_permissionChecks = on; }
    // A desktop entry for KWin to find among the user's applications, written at start().
    void addApplication(const QString& fileName, const QByteArray& entry) {
        m_applications.append({fileName, entry});
    }
    // The screen locks after this many minutes without input (the locker counts in minutes;
    // 0: KWin's default).
    void setLockAfterMinutes(int minutes) { m_lockMinutes = minutes; }
    // Runs PowerDevil (org.freedesktop.PowerManagement and its PolicyAgent) beside KWin.
    void setPowerDevil(bool on) { m_withPowerDevil = on; }
    // Starts KWin (and PowerDevil) and waits for them; false, with error(), when they did not
    // come up.
    bool start();
    // The absolute path of its Wayland socket, usable as WAYLAND_DISPLAY.
    QString socket() const { return m_socket; }
    // Its session bus, which the test may use too.
    QString busAddress() const;
    QString error() const { return m_error; }
    // The whole workspace as KWin draws it (its screenshot service, which it grants this test
    // without a desktop entry that asks for it); null when that failed.
    QImage screenshot() const;
    // Starts a client of this KWin as the test user, with KWin's own environment.
    void startClient(QProcess& process, const QString& program, const QStringList& args) const;
    // Ends the compositor at once, as a crash would.
    void kill();

    // What KWin's screen locker says (org.freedesktop.ScreenSaver GetActive).
    bool screenLocked();
    // Whether PowerDevil's PolicyAgent holds the policy (1: suspend, 4: screen settings).
    bool powerDevilInhibits(uint policy);

private:
    bool prepareFolder();
    bool startBus();
    bool startPowerDevil();
    bool waitForName(const QString& name, int timeoutMs);
    QProcessEnvironment environment() const;

    QString m_folder;
    QString m_socket;
    QString m_error;
    QList<std::pair<QString, QByteArray>> m_applications;
    bool m_permissionChecks = true;
    bool m_withPowerDevil = false;
    int m_lockMinutes = 0;
    QString m_connectionName;
    QProcess m_bus;
    QProcess m_kwin;
    QProcess m_powerDevil;
};
