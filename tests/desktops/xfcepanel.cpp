/*
 * Runs xfconfd and xfce4-panel as child processes in a throwaway home. The constructor writes the
 * panel's layout there and builds the one environment both processes get. startSettings() belongs
 * before startPanel(), because the panel reads its layout through the settings daemon.
 */
#include "xfcepanel.h"

#include <QDir>
#include <QFile>

namespace {
// The numbers link the parts: 1 under "panels" selects "panel-1", and 1 under "plugin-ids" selects
// "plugin-1", the systray. Changing one means changing its partner.
const char panelConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

} // namespace

XfcePanel::XfcePanel(const QString& display, const QString& busAddress) {
    const QString home = m_home.path();
    QDir(home).mkpath(QStringLiteral(".config/xfce4/xfconf/xfce-perchannel-xml"));
    QDir(home).mkpath(QStringLiteral("runtime"));
    // The XDG base directory specification wants the runtime folder open to its owner alone, while
    // mkpath leaves the mode to the umask.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // xfconfd looks a channel up by file name below XDG_CONFIG_HOME, so this path has to agree
    // with that variable's value further down.
    QFile config(home +
                 QStringLiteral("/.config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"));
    if (config.open(QIODevice::WriteOnly))
        config.write(panelConfig);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), display);
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    m_environment.insert(QStringLiteral("HOME"), home);
    // Setting HOME is not enough: XDG variables inherited from the real session would take
    // precedence over the defaults derived from it.
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local"));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // GTK prefers Wayland when it finds a compositor, which would take the panel away from the
    // given X display.
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
}
XfcePanel::~XfcePanel() {
    for (QProcess* p : {&m_panel, &m_settings}) {
        p->kill();
        // Waiting here means the processes are gone before m_home, destroyed after this body,
        // removes their folder.
        p->waitForFinished(5000);
    }
}
bool XfcePanel::startSettings() {
    m_settings.setProcessEnvironment(m_environment);
    m_settings.start(QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"), {});
    return m_settings.waitForStarted();
}
bool XfcePanel::startPanel() {
    m_panel.setProcessEnvironment(m_environment);
    m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The flag keeps the panel from waiting for a window manager at startup.
    m_panel.start(QStringLiteral("xfce4-panel"), {QStringLiteral("--disable-wm-check")});
    return m_panel.waitForStarted();
}
void XfcePanel::stopPanel() {
    m_panel.terminate();
    if (!m_panel.waitForFinished(5000)) {
        m_panel.kill();
        m_panel.waitForFinished(5000);
    }
}
