#pragma once

#include "desktopsession.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>

class DesktopPreferences;
class FileOpener;
class FullScreenWatch;
class PlaybackWatch;
class HotKeyPlatform;
class IdleTimeSource;
class InputAccessPlatform;
class LinuxIdleTime;
class LinuxSystemStateSource;
class LoginItemPlatform;
class NotificationPlatform;
class PointerPlatform;
class PowerAssertionPlatform;
class PowerSourcePlatform;
class RemoteDesktopPortal;
class SystemStateMonitor;
class LayerShellPopups;
class PopupSurfaces;
class TaskbarPresence;
class UInputPointer;
class WaylandConnection;
class WindowActivation;
class WaylandIdleTime;
class WlrVirtualPointer;

// The platform side of the program, chosen once from the kind of desktop session: every
// backend below follows that one decision, and the diagnostics log names it at start-up.
class Backends : public QObject {
    Q_OBJECT

public:
    Backends(const DesktopSession& session, QDBusConnection sessionBus, QDBusConnection systemBus);
    ~Backends() override;

    const DesktopSession& session() const { return m_session; }
    PowerAssertionPlatform& power() { return *m_power; }
    NotificationPlatform& notifications() { return *m_notifications; }
    PowerSourcePlatform& powerSource() { return *m_powerSource; }
    IdleTimeSource& idle();
    PointerPlatform& pointer() { return *m_pointer; }
    InputAccessPlatform& inputAccess() { return *m_inputAccess; }
    HotKeyPlatform& hotKeys() { return *m_hotKeys; }
    DesktopPreferences& desktopPreferences() { return *m_desktopPreferences; }
    FileOpener& fileOpener() { return *m_fileOpener; }
    LoginItemPlatform& loginItems() { return *m_loginItems; }
    // Follows the platform Qt's windows live on, not the session: it acts on those windows.
    TaskbarPresence& taskbarPresence() { return *m_taskbarPresence; }
    WindowActivation& windowActivation() { return *m_windowActivation; }
    // Where the tray's popups go on Wayland; null where Qt places them.
    PopupSurfaces* popupSurfaces() const;

    // Makers of what automatic sessions follow, each made only while a setting asks for it:
    // the media players, the sound server's streams, and the active window's state. Empty
    // where this desktop offers no way to see it.
    std::function<std::unique_ptr<PlaybackWatch>()> mediaPlayers() const;
    std::function<std::unique_ptr<PlaybackWatch>()> soundStreams() const;
    std::function<std::unique_ptr<FullScreenWatch>()> fullScreenWatch() const;

    // Feeds sleep, wake, lock and unlock from the desktop into `monitor`.
    void followSystemState(SystemStateMonitor& monitor);

signals:
    // Input access may have changed (a kept portal consent was restored, or lost).
    void inputAccessChanged();
    // The session's compositor went away (the desktop session ended or crashed): nothing of
    // the session can be kept awake any more.
    void compositorGone();

private:
    void logChoices() const;

    DesktopSession m_session;
    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    std::unique_ptr<WaylandConnection> m_wayland;
    std::unique_ptr<WaylandIdleTime> m_waylandIdle;
    std::unique_ptr<WlrVirtualPointer> m_virtualPointer;
    std::unique_ptr<PowerAssertionPlatform> m_power;
    std::unique_ptr<NotificationPlatform> m_notifications;
    std::unique_ptr<PowerSourcePlatform> m_powerSource;
    std::unique_ptr<LinuxIdleTime> m_idle;
    std::unique_ptr<RemoteDesktopPortal> m_portal;
    std::unique_ptr<UInputPointer> m_uinput;
    std::unique_ptr<PointerPlatform> m_pointer;
    std::unique_ptr<InputAccessPlatform> m_inputAccess;
    std::unique_ptr<HotKeyPlatform> m_hotKeys;
    std::unique_ptr<LinuxSystemStateSource> m_systemState;
    std::unique_ptr<DesktopPreferences> m_desktopPreferences;
    std::unique_ptr<FileOpener> m_fileOpener;
    std::unique_ptr<LoginItemPlatform> m_loginItems;
    std::unique_ptr<WindowActivation> m_windowActivation;
    std::unique_ptr<TaskbarPresence> m_taskbarPresence;
    std::unique_ptr<LayerShellPopups> m_popupSurfaces;
};
