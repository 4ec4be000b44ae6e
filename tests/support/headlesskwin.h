#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <utility>

// A real KWin for one test: Debian's kwin_wayland on its virtual backend, on a session bus of
// its own. It runs as HeadlessSway's test user under root, in a runtime folder of its own, from a
// copy of the binary: the installed one carries file capabilities, which a container may refuse
// to run. Stopped and cleaned up on destruction.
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
    // Starts KWin and waits for its socket; false, with error(), when it did not come up.
    bool start();
    // The absolute path of its Wayland socket, usable as WAYLAND_DISPLAY.
    QString socket() const { return m_socket; }
    QString error() const { return m_error; }
    // The whole workspace as KWin draws it (its screenshot service, which it grants this test
    // without a desktop entry that asks for it); null when that failed.
    QImage screenshot() const;
    // Ends the compositor at once, as a crash would.
    void kill();

private:
    bool prepareFolder();
    bool startBus();
    static void stop(QProcess& process);

    QString m_folder;
    QString m_socket;
    QString m_error;
    QList<std::pair<QString, QByteArray>> m_applications;
    bool m_permissionChecks = true;
    QProcess m_bus;
    QProcess m_kwin;
};
