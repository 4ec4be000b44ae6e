#pragma once

#include <QDBusConnection>
#include <QString>

// Names of the desktop services Tovani talks to, and the presence test used to choose among
// them at run time.
namespace DBusServices {

inline const QString login1 = QStringLiteral("org.freedesktop.login1");
inline const QString login1Path = QStringLiteral("/org/freedesktop/login1");
inline const QString login1Manager = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString login1Session = QStringLiteral("org.freedesktop.login1.Session");

inline const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
inline const QString gnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");
inline const QString xfceScreenSaver = QStringLiteral("org.xfce.ScreenSaver");
inline const QString powerManagement = QStringLiteral("org.freedesktop.PowerManagement");
inline const QString gnomeSessionManager = QStringLiteral("org.gnome.SessionManager");
inline const QString notifications = QStringLiteral("org.freedesktop.Notifications");
inline const QString upower = QStringLiteral("org.freedesktop.UPower");
inline const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

inline const QString appId = QStringLiteral("app.tovani.Tovani");
inline const QString appName = QStringLiteral("Tovani");

// True when some client owns `name` on the bus (a quick call to the bus daemon).
bool isPresent(const QDBusConnection& bus, const QString& name);

} // namespace DBusServices
