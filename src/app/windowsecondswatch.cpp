/*
 * Holds the session's seconds watch exactly while the window is visible and not minimised,
 * re-checked at each visibility change.
 */
#include "windowsecondswatch.h"

WindowSecondsWatch::WindowSecondsWatch(QWindow& window, SessionController& session, QObject* parent)
    : QObject(parent)
    , m_window(&window)
    , m_session(session) {
    connect(&window, &QWindow::visibilityChanged, this, &WindowSecondsWatch::follow);
    // Releases directly, as the window is already being destroyed and must not be queried.
    connect(&window, &QObject::destroyed, this, [this] { m_watch.release(); });
    follow();
}

void WindowSecondsWatch::follow() {
    const bool shown =
        m_window && m_window->isVisible() && m_window->visibility() != QWindow::Minimized;
    // An existing watch is kept, not taken again.
    if (shown && !m_watch.isWatching())
        m_watch = m_session.watchSeconds();
    else if (!shown)
        m_watch.release();
}
