#include "traypopups.h"

#include "clock.h"
#include "popupplacement.h"
#include "taskbarpresence.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TrayPopups::TrayPopups(WindowManager& windows, TaskbarPresence& presence, const Clock& clock,
                       QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_presence(presence)
    , m_clock(clock) {}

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
    w->create();
    m_presence.setSkipTaskbar(*w, true);
    place(kind, *w);
    w->show();
    w->raise();
    w->requestActivate();
}

void TrayPopups::close(WindowKind kind) {
    if (QWindow* w = m_windows.window(kind))
        w->hide();
}

void TrayPopups::place(WindowKind kind, QWindow& window) {
    const QRect anchor = popup(kind).anchor;
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.setPosition(PopupPlacement::place(anchor, window.size(), screen->geometry(),
                                             screen->availableGeometry()));
}

void TrayPopups::watch(WindowKind kind, QWindow& window) {
    if (popup(kind).focusSettle)
        return;
    auto* settle = new QTimer(this);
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
        if (!window.isActive() && window.isVisible()) {
            popup(kind).lostFocusAt = m_clock.monotonic();
            window.hide();
        }
    });
    // Its content grows or shrinks (a row appears): it stays whole on the screen.
    connect(&window, &QWindow::heightChanged, this, [this, kind, &window] {
        if (window.isVisible())
            place(kind, window);
    });
}
