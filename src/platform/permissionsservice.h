#pragma once

#include "clock.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// The desktop's rules for synthetic pointer input.
class InputAccessPlatform {
public:
    virtual ~InputAccessPlatform() = default;
    // First access test: synthetic input through the X server (XTEST).
    virtual bool preflightPostEventAccess() = 0;
    // Second access test: a usable Wayland path (a restorable portal session, or /dev/uinput).
    virtual bool isTrusted() = 0;
    // Asks the desktop for access (the portal's consent dialog on Wayland; nothing on X11).
    virtual void requestPostEventAccess() = 0;
    // Opens the desktop's help for granting input access. Never runs a command built from text.
    virtual void openAccessSettings() = 0;
    // Starts a fresh instance of this program, then calls `done` on the main thread.
    virtual void launchNewInstance(std::function<void()> done) = 0;
    virtual void quit() = 0;
    virtual QString executablePath() = 0;
};

// A modal question with buttons; returns 1000, 1001, ... for the first, second, ... button.
class ConfirmationPrompt {
public:
    virtual ~ConfirmationPrompt() = default;
    virtual int run(const QString& message, const QString& informative,
                    const QStringList& buttons) = 0;
};

// Tracks whether Tovani may move the pointer, and helps the user grant it.
class PermissionsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canPostEvents READ canPostEvents NOTIFY canPostEventsChanged)

public:
    static constexpr int pollIntervalMs = 2000;
    static constexpr double pollLimitSeconds = 120.0;

    // The confirmation shown when a pointer-nudging session starts without access.
    static const QString confirmMessage;
    static const QString confirmInformative;
    static const QStringList confirmButtons;

    PermissionsService(InputAccessPlatform& platform, ConfirmationPrompt& prompt,
                       const Clock& clock, QObject* parent = nullptr);

    bool canPostEvents() const { return m_canPostEvents; }
    bool preflightPostEventAccess() { return m_platform.preflightPostEventAccess(); }
    bool isTrusted() { return m_platform.isTrusted(); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void openAccessibilitySettings();
    Q_INVOKABLE void relaunch();
    // Modal; true to go on starting a pointer-nudging session without access.
    bool confirmJigglerWithoutAccess();

    // The app became the active one. Connected at construction when the application object
    // reports its state (a GUI application); callable directly otherwise.
    void applicationActivated() { refresh(); }

    bool isPolling() const { return m_pollTimer.isActive(); }
    // One firing of the poll; the timer calls it every two seconds.
    void pollFired();

signals:
    void canPostEventsChanged(bool value);

private slots:
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void observeActivation();
    bool accessTest();
    void startPolling();

    InputAccessPlatform& m_platform;
    ConfirmationPrompt& m_prompt;
    const Clock& m_clock;
    bool m_canPostEvents = false;
    QTimer m_pollTimer;
    double m_pollDeadline = 0;
};
