#pragma once

#include <QObject>

// Whether the active window is full screen: a film, slides, a game. Followed from the window
// manager's or the compositor's own events, never by polling.
class FullScreenWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Whether this desktop lets a program see the active window's state at all.
    virtual bool available() const = 0;
    virtual bool fullScreen() const { return m_fullScreen; }

signals:
    void fullScreenChanged(bool fullScreen);
    // The desktop stopped (or started) telling: its compositor or window manager went or came.
    void availableChanged(bool available);

protected:
    // Tells a change of the active window's state, once.
    void setFullScreen(bool fullScreen) {
        if (fullScreen == m_fullScreen)
            return;
        m_fullScreen = fullScreen;
        emit fullScreenChanged(fullScreen);
    }

private:
    bool m_fullScreen = false;
};
