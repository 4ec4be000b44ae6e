#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class AppSettings;
class SessionController;

// Tovani's presence in the system tray: the state as an icon and a tooltip, and the session
// commands in the context menu.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    TrayIcon(SessionController& session, AppSettings& settings, QObject* parent = nullptr);

    QSystemTrayIcon& icon() { return m_icon; }
    QString currentSymbol() const { return m_symbol; }

signals:
    void quitRequested();

private:
    void refreshIcon();
    void refreshToolTip();

    SessionController& m_session;
    AppSettings& m_settings;
    QSystemTrayIcon m_icon;
    QMenu m_menu;
    QString m_symbol;
};
