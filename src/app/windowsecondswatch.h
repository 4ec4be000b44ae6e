#pragma once

#include "sessioncontroller.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

// Keeps the engine ticking once a second while a window that shows per-second figures is on
// screen (shown and not minimised), and lets it sleep while the window is hidden.
class WindowSecondsWatch : public QObject {
    Q_OBJECT

public:
    WindowSecondsWatch(QWindow& window, SessionController& session, QObject* parent = nullptr);

    bool isWatching() const { return m_watch.isWatching(); }

private:
    void follow();

    QPointer<QWindow> m_window;
    SessionController& m_session;
    SessionController::SecondsWatch m_watch;
};
