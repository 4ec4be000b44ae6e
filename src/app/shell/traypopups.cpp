#include "traypopups.h"

#include "clock.h"
#include "popupplacement.h"
#include "taskbarpresence.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
PopupSurfaces::Placement placementOf(const PopupSurfaces* surfaces) {
    return surfaces ? surfaces->placement() : PopupSurfaces::Placement::byPosition;
}
} // namespace

TrayPopups::TrayPopups(WindowManager& windows, TaskbarPresence& presence, const Clock& clock,
                       PopupSurfaces* surfaces, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_presence(presence)
    , m_clock(clock)
    , m_surfaces(surfaces) {
    if (m_surfaces)
        m_surfaces->setKeyboardLost([this](QWindow& window) {
            const WindowKind kind = kindOf(window);
            if (m_windows.window(kind) == &window)
                lostFocus(kind, window);
        });
}

TrayPopups::~TrayPopups() {
    if (m_surfaces)
        m_surfaces->setKeyboardLost(nullptr);
}

void TrayPopups::lostFocus(WindowKind kind, QWindow& window) {
    popup(kind).lostFocusAt = m_clock.monotonic();
    window.hide();
}

WindowKind TrayPopups::kindOf(const QWindow& window) const {
    return &window == m_windows.window(WindowKind::menuBar) ? WindowKind::menuBar
                                                            : WindowKind::trayMenu;
}

TrayPopups::Popup& TrayPopups::popup(WindowKind kind) {
    return m_popups[kind == WindowKind::menuBar ? 0 : 1];
}

bool TrayPopups::isOpen(WindowKind kind) const {
    const QWindow* w = m_windows.window(kind);
    return w && w->isVisible();
}

void TrayPopups::toggleStatus(const QRect& anchor) {
    if (isOpen(WindowKind::menuBar)) {
        close(WindowKind::menuBar);
        return;
    }
    // A popup hidden for lost focus at 10.0 s ignores a click at 10.2 s and opens on one at 10.4
    // s.
    if (m_clock.monotonic() - popup(WindowKind::menuBar).lostFocusAt < refocusSeconds)
        return;
    open(WindowKind::menuBar, anchor);
}

void TrayPopups::showMenu(const QRect& anchor) {
    open(WindowKind::trayMenu, anchor);
}

void TrayPopups::open(WindowKind kind, const QRect& anchor) {
    close(kind == WindowKind::menuBar ? WindowKind::trayMenu : WindowKind::menuBar);
    QWindow* w = m_windows.make(kind);
    if (!w)
        return;
    watch(kind, *w);
    // A look at the focus left from its last opening is not about this one.
    popup(kind).focusSettle->stop();
    popup(kind).anchor = anchor;
    const PopupSurfaces::Placement placement = placementOf(m_surfaces);
    if (placement == PopupSurfaces::Placement::atCorner)
        m_surfaces->prepare(*w);
    // Read by the popup's window, which then keeps its minimum and maximum size at its content's.
    if (placement == PopupSurfaces::Placement::fixedSize)
        w->setProperty("fixedSize", true);
    w->create();
    m_presence.setSkipTaskbar(*w, true);
    if (placement == PopupSurfaces::Placement::byPosition)
        place(kind, *w);
    m_windows.bringForward(*w);
    if (placement == PopupSurfaces::Placement::atCorner) {
        QScreen* screen = QGuiApplication::screenAt(anchor.center());
        const QRect area = screen ? screen->geometry() : QRect();
        if (!m_surfaces->attach(*w, screen, PopupPlacement::corner(anchor, area)))
            w->hide();
    }
}

void TrayPopups::close(WindowKind kind) {
    if (QWindow* w = m_windows.window(kind))
        w->hide();
}

void TrayPopups::place(WindowKind kind, QWindow& window) {
    // The anchor is kept from the last opening, so that a change of height can place the window
    // again without a new click.
    const QRect anchor = popup(kind).anchor;
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.setPosition(PopupPlacement::place(anchor, window.size(), screen->geometry(),
                                             screen->availableGeometry()));
}

void TrayPopups::follow(WindowKind kind, QWindow& window) {
    switch (placementOf(m_surfaces)) {
    case PopupSurfaces::Placement::byPosition:
        place(kind, window);
        break;
    case PopupSurfaces::Placement::atCorner:
        m_surfaces->resize(window);
        break;
    case PopupSurfaces::Placement::fixedSize:
        break;
    }
}

void TrayPopups::watch(WindowKind kind, QWindow& window) {
    if (popup(kind).watched == &window)
        return;
    popup(kind).watched = &window;
    auto* settle = new QTimer(&window);
    settle->setSingleShot(true);
    settle->setInterval(focusSettleMs);
    popup(kind).focusSettle = settle;
    connect(&window, &QWindow::activeChanged, settle, [settle, &window] {
        if (window.isActive())
            settle->stop();
        else if (window.isVisible())
            settle->start();
    });
    connect(settle, &QTimer::timeout, this, [this, kind, &window] {
        if (!window.isActive() && window.isVisible())
            lostFocus(kind, window);
    });
    // Its content grows or shrinks (a row appears): it stays whole on the screen.
    connect(&window, &QWindow::heightChanged, this, [this, kind, &window] {
        if (window.isVisible())
            follow(kind, window);
    });
    connect(&window, &QWindow::widthChanged, this, [this, kind, &window] {
        if (window.isVisible() && placementOf(m_surfaces) == PopupSurfaces::Placement::atCorner)
            follow(kind, window);
    });
    auto* grab = new QTimer(&window);
    grab->setSingleShot(true);
    grab->setInterval(grabRetryMs);
    popup(kind).grab = grab;
    connect(grab, &QTimer::timeout, this, [this, kind, &window] { tryGrab(kind, window); });
    window.installEventFilter(this);
}

// Asks for both grabs again when either is refused, up to ten attempts, 50 ms apart. A popup
// hidden or covered in the meantime ends the series.
void TrayPopups::tryGrab(WindowKind kind, QWindow& window) {
    Popup& p = popup(kind);
    if (!window.isVisible() || !window.isExposed())
        return;
    const bool pointer = window.setMouseGrabEnabled(true);
    const bool keyboard = window.setKeyboardGrabEnabled(true);
    if ((!pointer || !keyboard) && ++p.grabTries < grabTries)
        p.grab->start();
}

bool TrayPopups::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    const WindowKind kind = kindOf(*window);
    switch (event->type()) {
    case QEvent::Expose:
        // Wayland has no grabs but a popup's own (xdg_popup), which a tray icon's click
        // cannot start.
        if (placementOf(m_surfaces) != PopupSurfaces::Placement::byPosition)
            break;
        if (window->isExposed() && !popup(kind).grabbing) {
            popup(kind).grabbing = true;
            popup(kind).grabTries = 0;
            tryGrab(kind, *window);
        }
        break;
    case QEvent::Hide:
        if (popup(kind).grab)
            popup(kind).grab->stop();
        if (popup(kind).grabbing) {
            window->setMouseGrabEnabled(false);
            window->setKeyboardGrabEnabled(false);
        }
        popup(kind).grabbing = false;
        break;
    case QEvent::MouseButtonPress: {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (!QRectF(QPointF(), window->size()).contains(at)) {
            close(kind);
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close(kind);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
