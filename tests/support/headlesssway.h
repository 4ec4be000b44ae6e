#pragma once

#include <QProcess>
#include <QString>

// A real Wayland compositor for one test: Debian's sway on its headless backend, with a
// software renderer and no input devices. Sway refuses to run as root, so under root it runs
// as a test user (created on first use), in a runtime folder of its own that this process,
// being root, can still reach. Stopped and cleaned up on destruction.
class HeadlessSway {
public:
    static inline const char* testUser = "tovani-test";
    // Makes the test user unless it is there; false when it could not be made.
    static bool ensureTestUser();

    HeadlessSway() = default;
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Starts sway and waits for its socket; false, with error(), when it did not come up.
    bool start();
    // The absolute path of its Wayland socket, usable as WAYLAND_DISPLAY.
    QString socket() const { return m_socket; }
    QString error() const { return m_error; }
    // Runs swaymsg with `args` against this sway (its IPC socket as SWAYSOCK); true when sway
    // did it (a command with criteria that match nothing fails).
    bool swaymsg(const QStringList& args) const;
    // The same, with what sway answered (JSON); empty when it failed.
    QByteArray swaymsgAnswer(const QStringList& args) const;
    // Ends the compositor at once, as a crash would.
    void kill();

private:
    bool prepareFolder();

    QString m_folder;
    QString m_socket;
    QString m_error;
    QProcess m_sway;
};
