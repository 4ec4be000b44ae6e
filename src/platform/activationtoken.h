#pragma once

#include <QString>
#include <QVariantMap>

// What a desktop hands a program it asks to come forward (a launch from the menu, a click in
// the launcher or on the tray icon): proof that the user asked, which lets the window through
// the desktop's focus-stealing prevention. X11 desktops give a startup id, Wayland compositors
// an xdg-activation token.
struct ActivationToken {
    QString startupId;
    QString xdgToken;

    bool isEmpty() const { return startupId.isEmpty() && xdgToken.isEmpty(); }
    // The X server time a startup id carries ("..._TIME<n>"); 0 when it carries none.
    quint32 startupTime() const;

    // As org.freedesktop.Application's platform data names them: "desktop-startup-id" and
    // "activation-token". Values of another kind are ignored.
    static ActivationToken fromPlatformData(const QVariantMap& data);
    QVariantMap platformData() const;
    // DESKTOP_STARTUP_ID and XDG_ACTIVATION_TOKEN, as a launcher sets them for the program it
    // starts. Read them before the toolkit starts: it takes them for itself.
    static ActivationToken fromEnvironment();

    bool operator==(const ActivationToken&) const = default;
};
