#pragma once

#include "traylook.h"

#include <QObject>
#include <QRect>

// One way of showing Tovani's icon in the desktop's tray. It finds out by itself whether a
// tray of its kind exists, and keeps looking for one.
class TrayItem : public QObject {
    Q_OBJECT

public:
    enum class Presence {
        // Still asking the desktop.
        unknown,
        // No tray of this kind shows the icon now.
        absent,
        // The icon is in a tray.
        shown,
    };

    using QObject::QObject;

    virtual void setLook(const TrayLook& look) = 0;
    // Whether to show the icon whenever a tray of this kind exists. An item starts unwanted.
    virtual void setWanted(bool wanted) = 0;
    virtual Presence presence() const = 0;
    // Why the icon is not shown, for the diagnostics: "no StatusNotifierWatcher", ...
    virtual QString absenceReason() const = 0;

signals:
    void presenceChanged();
    // Clicks on the icon. `anchor` is the icon's place on the screen, or the point clicked where
    // the tray tells no more, in the program's (logical) coordinates; empty when unknown.
    void activated(const QRect& anchor);
    void contextMenuRequested(const QRect& anchor);
    void secondaryActivated();
    // The tray host's xdg-activation token for the click that follows: a window opened for it
    // may come forward through the compositor's focus-stealing prevention.
    void activationTokenProvided(const QString& token);
};
