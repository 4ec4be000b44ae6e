#pragma once

#include "desktopsession.h"
#include "inputaccessplatform.h"

#include <QDBusConnection>
#include <QUrl>

class RemoteDesktopPortal;

// Who may post synthetic input on this desktop. In an X11 session the XTEST extension is all
// it takes; in a Wayland session it takes a RemoteDesktop portal session the user consented
// to, or a writable /dev/uinput.
class LinuxInputAccess final : public InputAccessPlatform {
public:
    // `helpPage` explains how to grant input access; only http(s) addresses are opened. The
    // portal may be null where there is none to use (X11). In a Wayland session a kept consent
    // is restored at once, without a dialog.
    LinuxInputAccess(const DesktopSession& session, RemoteDesktopPortal* portal,
                     const QUrl& helpPage,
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
    DesktopSession m_session;
    RemoteDesktopPortal* m_portal;
    QUrl m_helpPage;
    QDBusConnection m_bus;
};
