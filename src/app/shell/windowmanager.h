#pragma once

#include "activationtoken.h"
#include "settingstab.h"
#include "windowfactory.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AppSettings;
class QWindow;
class SettingsRouter;
class TaskbarPresence;
class WindowActivation;
class WindowPlacementStore;

// The program's windows: each made on first request, placed where it was last time, and
// brought forward on request. Closing only hides a window; a while after the last one closed,
// all of them go, with the window module's engine, so that the tray program keeps nothing of
// them between the user's glances. They are made again on the next request.
class WindowManager : public QObject {
    Q_OBJECT

public:
    // Called on the first request for a window, and again after the windows were released;
    // may give null (no window module), and is then never called again. The factory owns every
    // window it made.
    using FactoryLoader = std::function<std::unique_ptr<WindowFactory>()>;

    // Without `activation`, windows come forward as Qt alone brings them.
    WindowManager(SettingsRouter& router, FactoryLoader loader, TaskbarPresence& presence,
                  WindowPlacementStore& placements, WindowActivation* activation = nullptr,
                  QObject* parent = nullptr);
    ~WindowManager() override;

    Q_INVOKABLE void showMain() { show(WindowKind::main); }
    // Makes the window if needed, shows it, brings it forward and gives it the focus.
    void show(WindowKind kind);
    // With a tab, switches the settings window to it first; without, shows the last one.
    void showSettings(std::optional<SettingsTab::Value> tab = std::nullopt);
    // For QML: with a tab's value, and on the last tab shown.
    Q_INVOKABLE void showSettingsTab(int tab) {
        showSettings(std::optional(SettingsTab::Value(tab)));
    }
    Q_INVOKABLE void showSettingsWindow() { showSettings(std::nullopt); }
    // Re-orders the visible windows to the front, main first, so that settings ends up on top.
    void bringVisibleWindowsForward();
    // Another launch or the desktop's launcher asked for Tovani.
    void reopen();

    // The token the desktop sent with the request being handled: the window brought forward
    // for it uses it (once, and only within a few seconds: a stale one would hold it back).
    void setActivationToken(const ActivationToken& token);
    // Shows, raises and focuses the window, with the token where one is waiting.
    void bringForward(QWindow& window);

    // Keeps the windows out of the task bar and window switcher ("Hide Dock icon").
    void setHiddenFromTaskbar(bool hidden);
    // Follows "Hide Dock icon": the current value at once, then every change that differs from
    // the last, each followed on a later turn by bringing the visible windows forward.
    void follow(AppSettings& settings);
    bool hiddenFromTaskbar() const { return m_hiddenFromTaskbar; }

    QWindow* window(WindowKind kind) const { return m_windows[index(kind)]; }
    // The window of that kind, made (not shown) on the first request; null when it cannot be.
    // Popups are made here and shown by their owner (TrayPopups).
    QWindow* make(WindowKind kind);
    // Whether a window other than a popup is visible.
    bool hasVisibleWindow() const;

    // The tray's popups: placed and shown by their owner, never in the task bar, never saved.
    static bool isPopup(WindowKind kind) {
        return kind == WindowKind::menuBar || kind == WindowKind::trayMenu;
    }

    static QString autosaveName(WindowKind kind);

    // How long the windows stay after the last one closed: opening one again soon is instant.
    static constexpr std::chrono::milliseconds defaultReleaseDelay{10000};
    void setReleaseDelay(std::chrono::milliseconds delay) { m_releaseTimer.setInterval(delay); }
    // Whether any window exists, shown or not.
    bool hasWindows() const;

signals:
    // A window was made (popups included), before it is first shown; again for each kind made
    // anew after a release.
    void windowCreated(WindowKind kind, QWindow* window);
    // Every window and the engine behind them are gone.
    void windowsReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static size_t index(WindowKind kind) { return static_cast<size_t>(kind); }
    // The visible windows other than popups, in the order of their kinds.
    QList<std::pair<WindowKind, QWindow*>> visibleWindows() const;
    void place(QWindow& window, WindowKind kind);
    void present(QWindow& window);
    void savePlacements();
    // Whether any window, popups included, is on screen.
    bool anyShown() const;
    // Starts the countdown to the release when no window is left on screen.
    void releaseWhenUnused();
    void release();

    SettingsRouter& m_router;
    FactoryLoader m_loader;
    std::unique_ptr<WindowFactory> m_factory;
    bool m_loaderTried = false;
    TaskbarPresence& m_presence;
    WindowPlacementStore& m_placements;
    WindowActivation* m_activation;
    ActivationToken m_token;
    QElapsedTimer m_tokenAge;
    std::array<QPointer<QWindow>, windowKindCount> m_windows;
    bool m_hiddenFromTaskbar = false;
    // Moves arrive in bursts while the user drags; the place is written once they settle.
    QTimer m_saveTimer;
    QTimer m_releaseTimer;
};
