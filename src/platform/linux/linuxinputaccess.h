#pragma once

#include "permissionsservice.h"

#include <QDBusConnection>
#include <QUrl>

class RemoteDesktopPortal;

// Who may post synthetic input on this desktop. On X11 the XTEST extension is all it takes;
// on Wayland it takes a RemoteDesktop portal session the user consented to, or a writable
// /dev/uinput.
class LinuxInputAccess final : public InputAccessPlatform {
public:
    // `helpPage` explains how to grant input access; only http(s) addresses are opened. The
    // portal may be null where there is none to use (X11). On Wayland a kept consent is
    // restored at once, without a dialog.
    LinuxInputAccess(RemoteDesktopPortal* portal, const QUrl& helpPage,
                     const QDBusConnection& bus = QDBusConnection::sessionBus());

    bool preflightPostEventAccess() override;
    bool isTrusted() override;
    void requestPostEventAccess() override;
    void openAccessSettings() override;
    void launchNewInstance(std::function<void()> done) override;
    void quit() override;
    QString executablePath() override;

    // The new instance finds the process it replaces in this variable, so that it can wait for
    // it to go instead of handing itself over to it as a second launch would.
    static inline const char* relaunchVariable = "TOVANI_RELAUNCH_OF";

private:
    bool onWayland() const;

    RemoteDesktopPortal* m_portal;
    QUrl m_helpPage;
    QDBusConnection m_bus;
};
