#pragma once

#include "popupsurfaces.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

// The tray's popups on Qt's Wayland platform. Where the compositor offers zwlr_layer_shell_v1
// (sway, Hyprland, river, KWin), each popup is a layer surface at a corner of the screen: Qt
// makes no shell surface for a window with Qt::BypassWindowManagerHint while
// QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT is set, so the popup's bare wl_surface is given the
// layer role here, and configured, before Qt commits its first frame (Qt counts such a window as
// exposed as soon as it is shown, and draws on the next turn of the event loop). Elsewhere
// (GNOME) the popups keep a fixed size.
class LayerShellPopups final : public QObject, public PopupSurfaces {
    Q_OBJECT

public:
    // Null off Qt's Wayland platform: Qt places the popups there.
    static std::unique_ptr<LayerShellPopups> createForPlatform();
    ~LayerShellPopups() override;

    Placement placement() const override;
    void prepare(QWindow& window) override;
    bool attach(QWindow& window, QScreen* screen, const Corner& corner) override;
    void resize(QWindow& window) override;
    void setKeyboardLost(std::function<void(QWindow&)> handler) override {
        m_keyboardLost = std::move(handler);
    }

private:
    struct Surface {
        LayerShellPopups* owner;
        QPointer<QWindow> window;
        zwlr_layer_surface_v1* layer = nullptr;
        bool configured = false;
        bool closed = false;
        bool focusedOnce = false;
    };

    explicit LayerShellPopups(wl_display* display);
    Surface* find(const QWindow& window);
    void release(Surface& surface);
    void commit(QWindow& window);
    // Once the popup has the keyboard, other windows may take it (a click elsewhere).
    void letFocusGo(Surface& surface);
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void globalRemove(void*, wl_registry*, uint32_t) {}
    static void configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                          uint32_t height);
    static void closedByCompositor(void* data, zwlr_layer_surface_v1* layer);
    static void capabilities(void* data, wl_seat* seat, uint32_t capabilities);
    static void keyboardLeft(void* data, wl_keyboard* keyboard, uint32_t serial,
                             wl_surface* surface);

    wl_display* m_display;
    wl_event_queue* m_queue = nullptr;
    wl_registry* m_registry = nullptr;
    zwlr_layer_shell_v1* m_shell = nullptr;
    // A keyboard of its own on the seat, for the leave events that Qt smooths over.
    wl_seat* m_seat = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    std::function<void(QWindow&)> m_keyboardLost;
    std::vector<std::unique_ptr<Surface>> m_surfaces;
};
