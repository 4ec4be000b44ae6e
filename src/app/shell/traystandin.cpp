#include "traystandin.h"

#include "windowmanager.h"

#include <QEvent>
#include <QWindow>

TrayStandIn::TrayStandIn(WindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows) {}

void TrayStandIn::trayMissing() {
    if (m_windows.hasVisibleWindow()) {
        m_windows.bringVisibleWindowsForward();
        return;
    }
    m_windows.showMain();
    forget();
    m_window = m_windows.window(WindowKind::main);
    if (m_window)
        m_window->installEventFilter(this);
}

void TrayStandIn::trayAppeared() {
    if (isStandingIn())
        m_window->close();
    // Closing may already have ended the watch through the hide event; a second call changes
    // nothing.
    forget();
}

bool TrayStandIn::isStandingIn() const {
    return m_window && m_window->isVisible();
}

void TrayStandIn::forget() {
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
}

bool TrayStandIn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // The user has started using it, or put it away: it is theirs now.
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::Hide:
        if (watched == m_window)
            forget();
        break;
    default:
        break;
    }
    return false;
}
