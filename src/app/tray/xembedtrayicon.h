#pragma once

#include "trayitem.h"

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <QTimer>
#include <memory>
#include <xcb/xcb.h>

// The icon as an XEmbed tray icon: a small X window of Tovani's own that the X display's system
// tray (the owner of _NET_SYSTEM_TRAY_S<screen>) docks, drawn from the same icon images. It
// watches for a tray to appear, and docks again when one replaces another. Lives on Qt's own
// X connection; its events reach it through a native event filter.
class TrayToolTip;

class XEmbedTrayIcon final : public TrayItem, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Null when Qt does not run on an X server.
    static std::unique_ptr<XEmbedTrayIcon> createIfAvailable();
    ~XEmbedTrayIcon() override;

    void setLook(const TrayLook& look) override;
    void setWanted(bool wanted) override;
    Presence presence() const override { return m_presence; }
    QString absenceReason() const override;

    // The icon's window while there is one; 0 otherwise.
    xcb_window_t window() const { return m_icon; }
    // The pointer rests this long on the icon before its tooltip shows.
    static constexpr int toolTipDelayMs = 600;
    // Its tooltip while it is shown, else null.
    const TrayToolTip* shownToolTip() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Atoms {
        xcb_atom_t selection, opcode, manager, xembedInfo, visual;
    };
    struct Formats;

    XEmbedTrayIcon(xcb_connection_t* connection, int screenNumber);
    void lookForTray();
    void watchTray(xcb_window_t tray);
    void dock();
    void dropIcon();
    void paint();
    QRect iconGeometry() const;
    // The tray's 32-bit visual when it offers one, for real transparency.
    xcb_visualid_t trayVisual() const;
    void setPresence(Presence presence);
    void showToolTip();
    void hideToolTip();
    QStringList toolTipLines() const;

    xcb_connection_t* m_c;
    xcb_screen_t* m_screen = nullptr;
    Atoms m_atoms{};
    std::unique_ptr<Formats> m_formats;
    TrayLook m_look;
    bool m_wanted = false;
    xcb_window_t m_tray = XCB_NONE;
    xcb_window_t m_icon = XCB_NONE;
    xcb_visualid_t m_visual = XCB_NONE;
    bool m_argb = false;
    QSize m_size;
    Presence m_presence = Presence::absent;
    QTimer m_hover;
    // Made on the first hover.
    std::unique_ptr<TrayToolTip> m_toolTip;
};
