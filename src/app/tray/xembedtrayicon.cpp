/*
 * Docks a small X window in the tray that owns the system tray selection, and paints the icon into
 * it through XRender. An icon window is made when the icon is wanted and a tray is known:
 * setWanted() and watchTray() change these two facts, then call dock() or dropIcon(). The native
 * event filter drives the rest, following trays as they come and go, the icon's docking, size and
 * exposure, and the pointer. Docking is only a request, so the presence turns to shown when the
 * tray reparents the window. Requests are buffered on the connection shared with Qt, so each path
 * that changes something ends with a flush.
 */
#include "xembedtrayicon.h"

#include "nativegeometry.h"
#include "symbolicons.h"
#include "traytooltip.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <X11/Xlib.h>
#include <xcb/render.h>

namespace {
// System tray protocol and XEmbed numbers.
constexpr uint32_t requestDock = 0;
constexpr uint32_t xembedVersion = 0;
constexpr uint32_t xembedMapped = 1;
constexpr int defaultSide = 22;
// WM_NORMAL_HINTS: the PMinSize flag, with the minimum in its 6th and 7th fields.
constexpr uint32_t minSizeHint = 1 << 4;

// Waits for the server's answer. The atom is created when it does not exist yet, so the tray's
// atoms can be compared with later messages even if no tray has run so far. A failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t intern(xcb_connection_t* c, const QByteArray& name) {
    const auto cookie = xcb_intern_atom(c, false, uint16_t(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Owns a reply that xcb allocated with malloc() and leaves to the caller to free; null is allowed
// and means that the request failed. It must not be copied, or both copies would free the same
// reply.
template <typename T> struct Freed {
    T* p;
    ~Freed() { free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
} // namespace

// XRender picture formats: the icon's ARGB pixels, and the format of each visual.
struct XEmbedTrayIcon::Formats {
    // Stays XCB_NONE when the server has no such format; dock() then uses no 32-bit visual and
    // paint() draws nothing.
    xcb_render_pictformat_t argb = XCB_NONE;
    QHash<xcb_visualid_t, xcb_render_pictformat_t> byVisual;

    explicit Formats(xcb_connection_t* c) {
        Freed<xcb_render_query_pict_formats_reply_t> reply{
            xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr)};
        if (!reply)
            return;
        for (auto it = xcb_render_query_pict_formats_formats_iterator(reply.p); it.rem;
             xcb_render_pictforminfo_next(&it)) {
            const xcb_render_pictforminfo_t& f = *it.data;
            const xcb_render_directformat_t& d = f.direct;
            // The layout of a QImage ARGB32 pixel, 0xAARRGGBB: alpha from bit 24, red from 16,
            // green from 8, blue from 0. The canvas in paint() can therefore be uploaded without
            // converting it.
            if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && d.alpha_mask == 0xff &&
                d.alpha_shift == 24 && d.red_shift == 16 && d.green_shift == 8 && d.blue_shift == 0)
                argb = f.id;
        }
        for (auto s = xcb_render_query_pict_formats_screens_iterator(reply.p); s.rem;
             xcb_render_pictscreen_next(&s)) {
            for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem;
                 xcb_render_pictdepth_next(&d)) {
                // A picture on a window needs the format of that window's own visual, so the
                // formats of all screens and depths are kept for paint() to look up.
                for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
                     xcb_render_pictvisual_next(&v))
                    byVisual.insert(v.data->visual, v.data->format);
            }
        }
    }
};

std::unique_ptr<XEmbedTrayIcon> XEmbedTrayIcon::createIfAvailable() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !x11->display())
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<XEmbedTrayIcon>(
        new XEmbedTrayIcon(x11->connection(), DefaultScreen(x11->display())));
}

XEmbedTrayIcon::XEmbedTrayIcon(xcb_connection_t* connection, int screenNumber)
    : m_c(connection)
    , m_formats(std::make_unique<Formats>(connection)) {
    // xcb reaches a screen only by walking the list: screen 0 takes no step, screen 1 takes one.
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_screen = screens.data;
    // The order must match the fields of Atoms: selection, opcode, manager, xembedInfo, visual. On
    // screen 0 the selection is _NET_SYSTEM_TRAY_S0.
    m_atoms = {intern(m_c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber)),
               intern(m_c, "_NET_SYSTEM_TRAY_OPCODE"), intern(m_c, "MANAGER"),
               intern(m_c, "_XEMBED_INFO"), intern(m_c, "_NET_SYSTEM_TRAY_VISUAL")};

    // A tray announces itself to the root window's StructureNotify listeners; Qt listens there
    // too, so its events stay selected.
    Freed<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
        m_c, xcb_get_window_attributes(m_c, m_screen->root), nullptr)};
    // Setting the mask replaces what this connection had selected on the root window, so its
    // current bits are read back and kept.
    const uint32_t rootEvents =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_EVENT_MASK, &rootEvents);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_hover.setSingleShot(true);
    m_hover.setInterval(toolTipDelayMs);
    connect(&m_hover, &QTimer::timeout, this, &XEmbedTrayIcon::showToolTip);
    // Comes after the root mask and the filter are in place, so a tray that starts in the meantime
    // is still noticed through its MANAGER message. The icon is not wanted yet, so this only finds
    // and watches the tray.
    lookForTray();
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_icon != XCB_NONE) {
        xcb_destroy_window(m_c, m_icon);
        xcb_flush(m_c);
    }
}

QString XEmbedTrayIcon::absenceReason() const {
    if (m_presence == Presence::shown)
        return {};
    return m_tray == XCB_NONE ? QStringLiteral("no XEmbed system tray on the X display")
                              : QStringLiteral("the XEmbed system tray did not take the icon");
}

void XEmbedTrayIcon::setLook(const TrayLook& look) {
    // Compared before m_look is replaced, and painted after, because paint() reads m_look. A
    // change of the label or tooltip alone costs no drawing.
    const bool repaint = !look.sameIcon(m_look);
    m_look = look;
    if (repaint)
        paint();
    if (m_toolTip && m_toolTip->isVisible())
        m_toolTip->setLines(toolTipLines());
}

void XEmbedTrayIcon::setWanted(bool wanted) {
    if (wanted == m_wanted)
        return;
    // Set before dock(), which checks it. If no tray exists yet, dock() does nothing and
    // watchTray() docks the icon later. Dropping the icon leaves m_tray watched, so it can be
    // wanted again at once.
    m_wanted = wanted;
    if (wanted)
        dock();
    else
        dropIcon();
    xcb_flush(m_c);
}

void XEmbedTrayIcon::lookForTray() {
    Freed<xcb_get_selection_owner_reply_t> owner{xcb_get_selection_owner_reply(
        m_c, xcb_get_selection_owner(m_c, m_atoms.selection), nullptr)};
    // A failed reply counts as no tray.
    watchTray(owner ? owner->owner : XCB_NONE);
}

void XEmbedTrayIcon::watchTray(xcb_window_t tray) {
    // The same tray can be reported twice, by the lookup and by its MANAGER message; the second
    // report must not tear down an icon already docked.
    if (tray == m_tray)
        return;
    // The old icon must go first, since dock() does nothing while m_icon is set.
    dropIcon();
    m_tray = tray;
    if (m_tray != XCB_NONE) {
        // To learn when it goes.
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_tray, XCB_CW_EVENT_MASK, &events);
        dock();
    }
    xcb_flush(m_c);
}

xcb_visualid_t XEmbedTrayIcon::trayVisual() const {
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        m_c, xcb_get_property(m_c, false, m_tray, m_atoms.visual, XCB_ATOM_VISUALID, 0, 1),
        nullptr)};
    // The length is in bytes, so 4 is one 32-bit visual id. A tray that does not set the property
    // gives format 0 and ends here too.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.p) < 4)
        return XCB_NONE;
    const xcb_visualid_t visual = *static_cast<xcb_visualid_t*>(xcb_get_property_value(reply.p));
    // The tray's visual is taken only if this screen lists it at depth 32. dock() creates the
    // window with that depth, and the server refuses a window whose visual and depth do not match.
    for (auto d = xcb_screen_allowed_depths_iterator(m_screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != 32)
            continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == visual)
                return visual;
        }
    }
    return XCB_NONE;
}

void XEmbedTrayIcon::dock() {
    // Makes repeated calls harmless: there is at most one icon window, and none without a tray to
    // send it to.
    if (!m_wanted || m_tray == XCB_NONE || m_icon != XCB_NONE)
        return;
    m_icon = xcb_generate_id(m_c);
    m_size = QSize(defaultSide, defaultSide);
    // Exposure leads to paint(), structure events report docking and resizing, and the others
    // serve clicks and the tooltip.
    const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_ENTER_WINDOW |
                            XCB_EVENT_MASK_LEAVE_WINDOW;
    const xcb_visualid_t argbVisual = trayVisual();
    m_argb = argbVisual != XCB_NONE && m_formats->argb != XCB_NONE;
    // Override-redirect, so that no window manager ever frames it while it is not docked.
    if (m_argb) {
        const xcb_colormap_t colormap = xcb_generate_id(m_c);
        xcb_create_colormap(m_c, XCB_COLORMAP_ALLOC_NONE, colormap, m_screen->root, argbVisual);
        // The values must follow the order of the mask's bits: background 0, which is fully
        // transparent here, border 0, override-redirect, events, colormap. Border and colormap
        // cannot be left out, because the depth may differ from the root window's and the server
        // would then refuse the window.
        const uint32_t values[] = {0, 0, 1, events, colormap};
        xcb_create_window(m_c, 32, m_icon, m_screen->root, 0, 0, defaultSide, defaultSide, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, argbVisual,
                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                              XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                          values);
        xcb_free_colormap(m_c, colormap);
        m_visual = argbVisual;
    } else {
        // Without a visual of the tray's, the tray's own background shows through.
        const uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, 1, events};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_icon, m_screen->root, 0, 0, defaultSide,
                          defaultSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                          values);
        // The window copied the root's visual, so paint() has to look up that visual's format.
        m_visual = m_screen->root_visual;
    }
    const QByteArray name("Tovani tray icon");
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_icon, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(name.size()), name.constData());
    // WM_CLASS holds two null-terminated strings, instance and class. sizeof counts both nulls, 7
    // + 7 = 14 bytes, where strlen() would stop after the first string.
    const char windowClass[] = "tovani\0Tovani";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_icon, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof(windowClass), windowClass);
    // Trays that size icons by their hints (GtkSocket) would give it one pixel without them.
    uint32_t hints[18] = {};
    hints[0] = minSizeHint;
    hints[5] = hints[6] = defaultSide;
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_icon, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    // The mapped flag asks the tray to map the window once it is embedded, which is why nothing
    // here maps it.
    const uint32_t info[] = {xembedVersion, xembedMapped};
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_icon, m_atoms.xembedInfo, m_atoms.xembedInfo,
                        32, 2, info);

    // The dock request carries the time, the opcode and the icon's window. It is sent after the
    // properties are set, so the tray finds them when it handles the request. The callers flush.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = m_tray;
    request.type = m_atoms.opcode;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = requestDock;
    request.data.data32[2] = m_icon;
    // With an empty event mask the server delivers the message to the client that created the
    // tray's window.
    xcb_send_event(m_c, false, m_tray, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&request));
}

void XEmbedTrayIcon::dropIcon() {
    hideToolTip();
    if (m_icon != XCB_NONE) {
        xcb_destroy_window(m_c, m_icon);
        // From here on the event filter ignores events still queued for the old window. It is
        // cleared before setPresence(), so listeners to presenceChanged() already find window() at
        // 0.
        m_icon = XCB_NONE;
    }
    setPresence(Presence::absent);
}

QStringList XEmbedTrayIcon::toolTipLines() const {
    return {m_look.toolTip, m_look.toolTipText};
}

const TrayToolTip* XEmbedTrayIcon::shownToolTip() const {
    return m_toolTip && m_toolTip->isVisible() ? m_toolTip.get() : nullptr;
}

void XEmbedTrayIcon::showToolTip() {
    // The icon may have gone since the timer was started.
    if (m_icon == XCB_NONE)
        return;
    if (!m_toolTip)
        m_toolTip = std::make_unique<TrayToolTip>();
    // The lines come first, because they set the size that showAt() places the window by.
    m_toolTip->setLines(toolTipLines());
    m_toolTip->showAt(iconGeometry());
}

void XEmbedTrayIcon::hideToolTip() {
    // Also cancels a tooltip that is still waiting for its delay.
    m_hover.stop();
    if (m_toolTip)
        m_toolTip->hide();
}

QRect XEmbedTrayIcon::iconGeometry() const {
    // The tray decides where the icon sits, so its place is asked from the server at each use: the
    // window's origin, translated to the root window. A failed reply gives an empty rectangle,
    // which TrayItem defines as unknown.
    Freed<xcb_translate_coordinates_reply_t> at{xcb_translate_coordinates_reply(
        m_c, xcb_translate_coordinates(m_c, m_icon, m_screen->root, 0, 0), nullptr)};
    if (!at)
        return {};
    return NativeGeometry::toLogical(QRect(QPoint(at->dst_x, at->dst_y), m_size));
}

void XEmbedTrayIcon::paint() {
    if (m_icon == XCB_NONE || m_size.isEmpty())
        return;
    // XCB_NONE when XRender did not answer or does not know the visual; nothing can be drawn then.
    const xcb_render_pictformat_t windowFormat = m_formats->byVisual.value(m_visual, XCB_NONE);
    if (m_formats->argb == XCB_NONE || windowFormat == XCB_NONE)
        return;
    // The symbol at three quarters of the slot's short side, centred.
    QImage canvas(m_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels.
    canvas.fill(Qt::transparent);
    // In a 22 by 22 slot the side is 22 * 3 / 4 = 16, drawn at offset (22 - 16) / 2 = 3. At least
    // 1 keeps the image from being empty in a one-pixel slot.
    const int side = qMax(1, qMin(m_size.width(), m_size.height()) * 3 / 4);
    {
        // The painter has its own block so that it finishes before the canvas's pixels are read
        // below.
        QPainter painter(&canvas);
        painter.drawImage((m_size.width() - side) / 2, (m_size.height() - side) / 2,
                          SymbolIcons::image(m_look.symbol, m_look.tint, side));
    }
    const auto width = uint16_t(m_size.width());
    const auto height = uint16_t(m_size.height());
    const xcb_pixmap_t pixmap = xcb_generate_id(m_c);
    xcb_create_pixmap(m_c, 32, pixmap, m_icon, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(m_c);
    xcb_create_gc(m_c, gc, pixmap, 0, nullptr);
    // Rows of 32-bit pixels need no padding, so the canvas is sent as it lies in memory: 22 * 22 *
    // 4 = 1936 bytes.
    xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, height, 0, 0, 0, 32,
                  uint32_t(canvas.sizeInBytes()), canvas.constBits());
    const xcb_render_picture_t source = xcb_generate_id(m_c);
    xcb_render_create_picture(m_c, source, pixmap, m_formats->argb, 0, nullptr);
    const xcb_render_picture_t target = xcb_generate_id(m_c);
    xcb_render_create_picture(m_c, target, m_icon, windowFormat, 0, nullptr);
    // Puts the tray's background back first, or the new symbol would be blended over the old one.
    // Zero width and height mean the whole window, and false asks for no Expose event, which would
    // call paint() again.
    if (!m_argb)
        xcb_clear_area(m_c, false, m_icon, 0, 0, 0, 0);
    // On a 32-bit window the source replaces everything, alpha included, so the area around the
    // symbol becomes transparent. Elsewhere it is blended over the background just restored.
    xcb_render_composite(m_c, m_argb ? XCB_RENDER_PICT_OP_SRC : XCB_RENDER_PICT_OP_OVER, source,
                         XCB_NONE, target, 0, 0, 0, 0, 0, 0, width, height);
    xcb_render_free_picture(m_c, target);
    xcb_render_free_picture(m_c, source);
    xcb_free_gc(m_c, gc);
    xcb_free_pixmap(m_c, pixmap);
    xcb_flush(m_c);
}

void XEmbedTrayIcon::setPresence(Presence presence) {
    if (presence == m_presence)
        return;
    // Set before the signal, so that a listener asking presence() gets the new value.
    m_presence = presence;
    emit presenceChanged();
}

// Sees the events of Qt's whole connection. True keeps an event from Qt, so it is returned for the
// tray's and the icon's own events, and false for the rest.
bool XEmbedTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as a tray's MANAGER message is; without the
    // mask those would match no case.
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // A tray took the selection: dock there.
        if (e->window == m_screen->root && e->type == m_atoms.manager &&
            e->data.data32[1] == m_atoms.selection) {
            // The message carries the selection in its second field and the new owner's window in
            // its third.
            watchTray(e->data.data32[2]);
            return true;
        }
        return false;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_tray != XCB_NONE && e->window == m_tray) {
            m_tray = XCB_NONE;
            // Another tray may already own the selection, so the owner is asked again.
            lookForTray();
            return true;
        }
        return false;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (m_icon == XCB_NONE || e->window != m_icon)
            return false;
        // A parent other than the root window means that the tray has taken the icon.
        if (e->parent != m_screen->root) {
            setPresence(Presence::shown);
        } else {
            // Its tray went away and handed the icon back to the root window.
            dropIcon();
            xcb_flush(m_c);
        }
        return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (m_icon == XCB_NONE || e->window != m_icon)
            return false;
        const QSize size(e->width, e->height);
        // Moves also arrive as ConfigureNotify; only a new size needs a new drawing. From 22 to 24
        // pixels the symbol grows from 16 to 18.
        if (size != m_size) {
            m_size = size;
            paint();
        }
        return true;
    }
    case XCB_EXPOSE: {
        const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (m_icon == XCB_NONE || e->window != m_icon)
            return false;
        // The count says how many Expose events still follow. paint() redraws the whole icon, so
        // once after the last is enough.
        if (e->count == 0)
            paint();
        return true;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
        // Enter and leave events have the same layout, so one cast serves both.
        const auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(event);
        if (m_icon == XCB_NONE || e->event != m_icon)
            return false;
        if ((event->response_type & 0x7f) == XCB_ENTER_NOTIFY)
            m_hover.start();
        else
            hideToolTip();
        return true;
    }
    case XCB_BUTTON_PRESS: {
        const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
        if (m_icon == XCB_NONE || e->event != m_icon)
            return false;
        hideToolTip();
        // Other buttons, such as 4 and 5 for the wheel, are consumed without a signal.
        if (e->detail == XCB_BUTTON_INDEX_1)
            emit activated(iconGeometry());
        else if (e->detail == XCB_BUTTON_INDEX_2)
            emit secondaryActivated();
        else if (e->detail == XCB_BUTTON_INDEX_3)
            emit contextMenuRequested(iconGeometry());
        return true;
    }
    default:
        return false;
    }
}
