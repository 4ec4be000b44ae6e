#pragma once

#include <QObject>
#include <QPointer>

class QWindow;
class WindowManager;

// Without a tray the main window stands in for the icon, so that the program is never
// invisible. A tray that shows the icon later (a panel that starts late on a slow login) takes
// its place again: the stand-in closes, unless the user has started using it.
class TrayStandIn : public QObject {
    Q_OBJECT

public:
    explicit TrayStandIn(WindowManager& windows, QObject* parent = nullptr);

    // No tray shows the icon: the main window comes, or the windows already open come forward.
    void trayMissing();
    // The icon is shown after all: an untouched stand-in closes.
    void trayAppeared();
    // Whether the main window is open as a stand-in the user has not touched.
    bool isStandingIn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget();

    WindowManager& m_windows;
    QPointer<QWindow> m_window;
};
