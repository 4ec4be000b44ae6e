#pragma once

#include <QProcess>
#include <QTemporaryDir>

// xfce4-panel 4.18 with its settings daemon, as the user's session runs them: one panel along
// the top of the screen (26 px) holding the Status Tray plugin alone (a StatusNotifierItem host
// and an XEmbed tray), so that whatever appears in it is the icon.
class XfcePanel {
public:
    XfcePanel(const QString& display, const QString& busAddress);
    ~XfcePanel();
    bool startSettings();
    bool startPanel();
    void stopPanel();

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_settings;
    QProcess m_panel;
};
