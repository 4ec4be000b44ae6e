#pragma once

#include "desktoppreferences.h"

#include <QDBusConnection>
#include <QDBusMessage>

// The desktop's colour scheme and animation wish, read from the Settings portal and followed
// through its SettingChanged signal. Without a portal: no preference, animations on.
class PortalDesktopPreferences final : public DesktopPreferences {
    Q_OBJECT

public:
    explicit PortalDesktopPreferences(const QDBusConnection& bus, QObject* parent = nullptr);

    ColorScheme colorScheme() const override { return m_colorScheme; }
    bool reduceMotion() const override { return m_reducedMotion || !m_animationsEnabled; }

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void read(const QString& group, const QString& key);
    void apply(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    ColorScheme m_colorScheme = ColorScheme::noPreference;
    bool m_reducedMotion = false;
    bool m_animationsEnabled = true;
};
