#pragma once

#include "clock.h"
#include "confirmationprompt.h"
#include "inputaccessplatform.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// Tracks whether Tovani may move the pointer, and helps the user grant it.
class PermissionsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canPostEvents READ canPostEvents NOTIFY canPostEventsChanged)

public:
    static constexpr int pollIntervalMs = 2000;
    static constexpr double pollLimitSeconds = 120.0;

    // The confirmation shown when a pointer-nudging session starts without access, in the
    // language of the catalogue loaded.
    struct Confirmation {
        QString message;
        QString informative;
        QStringList buttons;
    };
    static Confirmation confirmation();

    PermissionsService(InputAccessPlatform& platform, ConfirmationPrompt& prompt,
                       const Clock& clock, QObject* parent = nullptr);

    bool canPostEvents() const { return m_canPostEvents; }
    bool preflightPostEventAccess() { return m_platform.preflightPostEventAccess(); }
    bool isTrusted() { return m_platform.isTrusted(); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void openAccessibilitySettings();
    Q_INVOKABLE void relaunch();
    // Asks whether to start a pointer-nudging session without access; `completion` runs once,
    // later, with true to go on starting and false to abandon the start.
    void confirmJigglerWithoutAccess(std::function<void(bool)> completion);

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
