/*
 * Gives tray popups the layer-shell role by talking to the compositor over Qt's own Wayland
 * connection. The constructor binds the shell and a seat; prepare() then records a window once,
 * attach() gives its surface a role and waits for the first configure, and release() takes the
 * role away when the window hides or is destroyed. That wait runs on a private event queue, after
 * which the layer moves to the default queue that Qt dispatches. A popup holds the keyboard
 * exclusively until it becomes active, then on demand, and keyboardLeft() reports when the focus
 * moves away.
 */
#include "layershellpopups.h"

// The generated header names an argument "namespace".
#define namespace layerNamespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <qpa/qplatformnativeinterface.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {
constexpr char bypassVariable[] = "QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT";
// Keyboard interactivity "on demand" came with version 4.
constexpr uint32_t wantedVersion = 4;
// Round trips to wait for the first configure: compositors send it before the first answers.
constexpr int configureTries = 3;

// Null without a native interface or while the window has no such resource, so callers must allow
// for it.
void* nativeForWindow(const char* name, QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForWindow(name, &window) : nullptr;
}

// Top and right together anchor the popup in the top-right corner. No edges give 0, which
// layer-shell shows centred, with margins ignored.
uint32_t anchorOf(Qt::Edges edges) {
    uint32_t a = 0;
    if (edges & Qt::TopEdge)
        a |= ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP;
    if (edges & Qt::BottomEdge)
        a |= ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
    if (edges & Qt::LeftEdge)
        a |= ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
    if (edges & Qt::RightEdge)
        a |= ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
    return a;
}

// In layer-shell a size of 0 leaves the choice to the compositor and is an error without opposite
// anchors, and a negative int would become a huge unsigned value. Both 0 and -5 become 1 here.
uint32_t dimension(int value) {
    return static_cast<uint32_t>(std::max(1, value));
}

// Of the seat's keyboard only its leave events matter here.
void keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) {
    ::close(fd);
}
// The empty handlers must exist: libwayland aborts when an event arrives for a null listener
// entry.
void enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
void seatName(void*, wl_seat*, const char*) {}
// wl_keyboard.release came with version 3, repeat_info with 4 (wl_seat.release only with 5).
constexpr uint32_t seatVersion = 4;
} // namespace

std::unique_ptr<LayerShellPopups> LayerShellPopups::createForPlatform() {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
    if (!display)
        return nullptr;
    // The object is returned even when the compositor has no layer shell; placement() then answers
    // fixedSize and attach() refuses.
    std::unique_ptr<LayerShellPopups> popups(new LayerShellPopups(display));
    // Only for this process, and a value the user set stays.
    if (popups->m_shell && !qEnvironmentVariableIsSet(bypassVariable))
        qputenv(bypassVariable, "1");
    return popups;
}

LayerShellPopups::LayerShellPopups(wl_display* display)
    : m_display(display) {
    // A queue of its own: the answers are awaited here without dispatching Qt's events.
    m_queue = wl_display_create_queue(display);
    // A new proxy inherits the queue of the one that creates it. Through the wrapper the registry
    // starts out on m_queue, while the display that Qt shares keeps its own queue.
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), m_queue);
    m_registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    // Static because libwayland keeps the pointer to the table, not a copy.
    static const wl_registry_listener listener{&LayerShellPopups::global,
                                               &LayerShellPopups::globalRemove};
    wl_registry_add_listener(m_registry, &listener, this);
    // Runs global() for each announced interface, so m_shell and m_seat are settled when this
    // returns. What global() binds inherits m_queue from the registry.
    wl_display_roundtrip_queue(display, m_queue);
    // The seat's events come with Qt's own, on this thread.
    if (m_seat && m_shell) {
        static const wl_seat_listener seatListener{&LayerShellPopups::capabilities, &seatName};
        wl_seat_add_listener(m_seat, &seatListener, this);
        // A null queue means the display's default one. The listener is added first, so that the
        // capabilities event finds its handler.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_seat), nullptr);
        wl_display_flush(display);
    }
}

// Sent again when the seat's devices change. A keyboard is made on the first report and released
// when it goes; a repeated report changes nothing.
void LayerShellPopups::capabilities(void* data, wl_seat* seat, uint32_t capabilities) {
    auto* self = static_cast<LayerShellPopups*>(data);
    const bool has = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (has && !self->m_keyboard) {
        static const wl_keyboard_listener listener{
            &keymap, &enter, &LayerShellPopups::keyboardLeft, &key, &modifiers, &repeatInfo};
        self->m_keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->m_keyboard, &listener, self);
    } else if (!has && self->m_keyboard) {
        wl_keyboard_release(self->m_keyboard);
        self->m_keyboard = nullptr;
    }
}

void LayerShellPopups::keyboardLeft(void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
    auto* self = static_cast<LayerShellPopups*>(data);
    // The surface is null when it was already destroyed on this side, and then no popup can be
    // matched.
    if (!surface || !self->m_keyboardLost)
        return;
    for (auto& s : self->m_surfaces) {
        if (s->layer && s->window && nativeForWindow("surface", *s->window) == surface) {
            // Not from inside the dispatch of Qt's events.
            QMetaObject::invokeMethod(
                self,
                [self, window = s->window] {
                    // Checked again because the window may have been hidden or deleted, or the
                    // handler cleared, since the call was queued.
                    if (window && window->isVisible() && self->m_keyboardLost)
                        self->m_keyboardLost(*window);
                },
                Qt::QueuedConnection);
        }
    }
}

LayerShellPopups::~LayerShellPopups() {
    for (auto& s : m_surfaces)
        release(*s);
    if (m_keyboard)
        wl_keyboard_release(m_keyboard);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_shell)
        zwlr_layer_shell_v1_destroy(m_shell);
    wl_registry_destroy(m_registry);
    wl_display_flush(m_display);
    // Last, because the registry and the shell live on this queue and must be gone before it.
    wl_event_queue_destroy(m_queue);
}

void LayerShellPopups::global(void* data, wl_registry* registry, uint32_t name,
                              const char* interface, uint32_t version) {
    auto* self = static_cast<LayerShellPopups*>(data);
    // Binding above the offered version is a protocol error, hence the minimum: an offer of 5 is
    // bound as 4, an offer of 2 as 2. The first shell and the first suitable seat are kept.
    if (qstrcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !self->m_shell)
        self->m_shell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
            registry, name, &zwlr_layer_shell_v1_interface, std::min(version, wantedVersion)));
    else if (qstrcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat && version >= 3)
        self->m_seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, seatVersion)));
}

PopupSurfaces::Placement LayerShellPopups::placement() const {
    return m_shell ? Placement::atCorner : Placement::fixedSize;
}

void LayerShellPopups::prepare(QWindow& window) {
    window.setFlag(Qt::BypassWindowManagerHint, true);
    if (find(window))
        return;
    // Held by pointer so that its address survives growth of the vector: the connections below and
    // the layer's listener keep the raw pointer.
    auto& s = m_surfaces.emplace_back(std::make_unique<Surface>(Surface{this, &window}));
    Surface* surface = s.get();
    // Qt destroys the wl_surface when the window hides: its role goes first.
    connect(&window, &QWindow::visibleChanged, this, [this, surface](bool visible) {
        if (!visible)
            release(*surface);
    });
    connect(&window, &QWindow::activeChanged, this, [this, surface] {
        if (surface->window && surface->window->isActive())
            letFocusGo(*surface);
    });
    connect(&window, &QObject::destroyed, this, [this, surface] {
        // The record does not destroy its layer by itself, so release() must run before the erase.
        release(*surface);
        std::erase_if(m_surfaces, [surface](const auto& s) { return s.get() == surface; });
    });
}

LayerShellPopups::Surface* LayerShellPopups::find(const QWindow& window) {
    for (auto& s : m_surfaces)
        if (s->window == &window)
            return s.get();
    return nullptr;
}

// The window must have been passed to prepare() and must already have its wl_surface. True means
// that the role is configured and Qt may draw.
bool LayerShellPopups::attach(QWindow& window, QScreen* screen, const Corner& corner) {
    Surface* s = find(window);
    auto* wlSurface = static_cast<wl_surface*>(nativeForWindow("surface", window));
    if (!m_shell || !s || !wlSurface)
        return false;
    // Attaching again starts over: the old role goes and the flags are cleared, so the loop below
    // waits for a fresh configure.
    release(*s);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // With no screen given, the compositor picks the output.
    auto* output = screen
                       ? static_cast<wl_output*>(native->nativeResourceForScreen("output", screen))
                       : nullptr;
    // The layer inherits m_queue from the shell, which is why the private round trips below
    // deliver its configure.
    s->layer = zwlr_layer_shell_v1_get_layer_surface(m_shell, wlSurface, output,
                                                     ZWLR_LAYER_SHELL_V1_LAYER_TOP, "tovani-popup");
    static const zwlr_layer_surface_v1_listener listener{&LayerShellPopups::configure,
                                                         &LayerShellPopups::closedByCompositor};
    zwlr_layer_surface_v1_add_listener(s->layer, &listener, s);
    zwlr_layer_surface_v1_set_size(s->layer, dimension(window.width()), dimension(window.height()));
    zwlr_layer_surface_v1_set_anchor(s->layer, anchorOf(corner.edges));
    // The protocol's order is top, right, bottom, left, unlike the left-first order of QMargins.
    zwlr_layer_surface_v1_set_margin(s->layer, corner.margins.top(), corner.margins.right(),
                                     corner.margins.bottom(), corner.margins.left());
    // The keyboard at once, so that Escape works; given back to others once it arrived.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        s->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    // Applies the state set above without a buffer: layer-shell forbids attaching one before the
    // first configure is acknowledged.
    wl_surface_commit(wlSurface);
    // The compositor answers the first commit with a configure; one that does not is not
    // waited for without end (the popup is then refused, not shown).
    for (int tries = 0; !s->configured && !s->closed && tries < configureTries; ++tries)
        if (wl_display_roundtrip_queue(m_display, m_queue) < 0)
            return false;
    if (s->closed || !s->configured) {
        release(*s);
        return false;
    }
    // Later configures arrive with Qt's own events, on this thread.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(s->layer), nullptr);
    return true;
}

// The suggested width and height are ignored; the popup keeps the size that attach() or resize()
// asked for.
void LayerShellPopups::configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial,
                                 uint32_t, uint32_t) {
    auto* s = static_cast<Surface*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    // The first is acknowledged with Qt's first frame; a later one with a commit of its own.
    if (s->configured && s->window)
        s->owner->commit(*s->window);
    s->configured = true;
}

void LayerShellPopups::closedByCompositor(void* data, zwlr_layer_surface_v1*) {
    auto* s = static_cast<Surface*>(data);
    // During attach() the flag ends the wait. After a configure, hiding the window leads to
    // release() through visibleChanged, queued so that the layer is not destroyed inside its own
    // event.
    s->closed = true;
    if (s->configured && s->window)
        QMetaObject::invokeMethod(s->window, &QWindow::hide, Qt::QueuedConnection);
}

void LayerShellPopups::resize(QWindow& window) {
    Surface* s = find(window);
    // Without a layer, as while the popup is hidden, there is nothing to tell the compositor.
    if (!s || !s->layer)
        return;
    zwlr_layer_surface_v1_set_size(s->layer, dimension(window.width()), dimension(window.height()));
    // Applied with the frame of the new size that Qt draws next.
    window.requestUpdate();
}

// Runs once per role, as release() clears focusedOnce and the next attach() asks for exclusive
// focus again. Below version 4 the on-demand value does not exist, so the popup stays exclusive.
void LayerShellPopups::letFocusGo(Surface& s) {
    if (!s.layer || s.focusedOnce ||
        zwlr_layer_surface_v1_get_version(s.layer) <
            ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION)
        return;
    s.focusedOnce = true;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        s.layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND);
    // The new interactivity is pending state and takes effect only with a commit.
    commit(*s.window);
}

void LayerShellPopups::commit(QWindow& window) {
    if (auto* wlSurface = static_cast<wl_surface*>(nativeForWindow("surface", window)))
        wl_surface_commit(wlSurface);
    // Requests otherwise sit in the client's buffer until something else flushes the connection.
    wl_display_flush(m_display);
}

// May be called repeatedly, as when a window hides and is then destroyed: the null layer makes the
// second call only reset the flags.
void LayerShellPopups::release(Surface& s) {
    if (s.layer) {
        zwlr_layer_surface_v1_destroy(s.layer);
        s.layer = nullptr;
        wl_display_flush(m_display);
    }
    s.configured = s.closed = s.focusedOnce = false;
}
