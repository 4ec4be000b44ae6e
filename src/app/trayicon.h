#pragma once

#include "sessioncontroller.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class AppCommands;
class AppSettings;

// Tovani's presence in the system tray: the state as an icon and a tooltip, and the program's
// commands in the context menu.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    TrayIcon(SessionController& session, AppSettings& settings, AppCommands& commands,
             QObject* parent = nullptr);

    QSystemTrayIcon& icon() { return m_icon; }
    QString currentSymbol() const { return m_symbol; }

private:
    void refreshIcon();
    void refreshToolTip();
    void rebuildMenu();
    void followCountdownSetting();

    SessionController& m_session;
    AppSettings& m_settings;
    AppCommands& m_commands;
    QSystemTrayIcon m_icon;
    QMenu m_menu;
    QString m_symbol;
    // Held while the countdown is shown, so that it moves every second.
    SessionController::SecondsWatch m_countdownWatch;
};
