#pragma once

#include "dbusmockfixture.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <optional>

// A real GNOME 43 for one test: gnome-shell headless on a virtual monitor, gnome-session with
// its built-in session management (no autostarted apps) and the settings daemon's screen-saver
// proxy, on a private session bus, with a private system bus on which python3-dbusmock plays
// logind, UPower and systemd's manager (Debian 12's version). Everything runs as HeadlessSway's
// test user under root, in a runtime folder of its own; settings come from GLib's keyfile
// backend there (no dconf service on a private bus). Stopped and cleaned up on destruction.
class HeadlessGnome : public QObject {
    Q_OBJECT

public:
    HeadlessGnome() = default;
    ~HeadlessGnome();
    HeadlessGnome(const HeadlessGnome&) = delete;
    HeadlessGnome& operator=(const HeadlessGnome&) = delete;

    // org.gnome.desktop.session idle-delay: gnome-session's presence turns idle after this.
    void setIdleDelaySeconds(int seconds) { m_idleDelay = seconds; }
    // gnome-shell's unsafe mode, in which it runs the test's JavaScript (windows()).
    void setUnsafeMode(bool on) { m_unsafe = on; }
    // Starts everything and waits for each part's name; false, with error(), when one did not
    // come up.
    bool start();
    QString socket() const { return m_socket; }
    QString sessionBusAddress() const { return m_session.address(); }
    QString systemBusAddress() const { return m_system.address(); }
    QString error() const { return m_error; }

    // gnome-session: IsInhibited(flags) (4 suspend, 8 idle), and its inhibitors as "app id
    // (flags)".
    bool sessionInhibits(uint flags);
    QStringList inhibitors();
    // Adds an idle watch of `intervalMs` to mutter's idle monitor: a watch whose interval the
    // idle time has passed fires at once unless the session's idle is inhibited.
    uint addIdleWatch(quint64 intervalMs);
    QList<uint> firedWatches() const { return m_fired; }
    // Mutter's idle time in milliseconds (GetIdletime).
    quint64 idleTimeMs();
    // gnome-session's presence (0 available, 3 idle) and each status it announced.
    uint presence();
    QList<uint> presenceChanges() const { return m_statuses; }
    // Moves the pointer once through mutter's remote-desktop interface: input, as a user's.
    bool giveInput();
    // The windows mutter shows, as "title|x|y|width|height|maximized" (unsafe mode only);
    // none when gnome-shell did not answer.
    std::optional<QStringList> windows();

private slots:
    void watchFired(uint id) { m_fired << id; }
    void statusChanged(uint status) { m_statuses << status; }

private:
    bool prepareFolder();
    bool startPart(QProcess& process, const QString& program, const QStringList& args,
                   const QString& busName);
    bool startSystemServices();

    PrivateBus m_session;
    PrivateBus m_system;
    QString m_folder;
    QString m_socket;
    QString m_error;
    int m_idleDelay = 0;
    bool m_unsafe = false;
    QDBusConnection m_bus{QString()};
    QString m_remoteSession;
    QList<uint> m_fired;
    QList<uint> m_statuses;
    QProcess m_shell;
    QProcess m_sessionManager;
    QProcess m_proxy;
};
