#pragma once

#include "desktopsession.h"
#include "inputaccessplatform.h"

#include <QDBusConnection>
#include <QUrl>

class RemoteDesktopPortal;
class WlrVirtualPointer;

// Who may post synthetic input on this desktop. In an X11 session the XTEST extension is all
// it takes; in a Wayland session it takes the compositor's virtual pointer (wlroots), a
// RemoteDesktop portal session the user consented to, or a writable /dev/uinput.
class LinuxInputAccess final : public InputAccessPlatform {
public:
    // `helpPage` explains how to grant input access; only http(s) addresses are opened. The
    // portal and the virtual pointer may be null where there are none to use. In a Wayland
    // session a kept consent is restored at once, without a dialog.
    LinuxInputAccess(const DesktopSession& session, RemoteDesktopPortal* portal,
                     const QUrl& helpPage,
                     const QDBusConnection& bus = QDBusConnection::sessionBus(),
                     WlrVirtualPointer* virtualPointer = nullptr);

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
    bool hasVirtualPointer() const;

    DesktopSession m_session;
    RemoteDesktopPortal* m_portal;
    WlrVirtualPointer* m_virtualPointer;
    QUrl m_helpPage;
    QDBusConnection m_bus;
};
