#pragma once

#include "appearancemode.h"

#include <QObject>

class AppSettings;
class DesktopPreferences;

// The look the windows use now: the user's choice of light, dark or following the desktop, and
// the desktop's wish for less motion.
class Appearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    Appearance(AppSettings& settings, DesktopPreferences& desktop, QObject* parent = nullptr);

    bool isDark() const { return m_dark; }
    bool reduceMotion() const { return m_reduceMotion; }

    // The mode chosen in the settings; delivered by the settings subscription.
    void apply(AppearanceMode::Value mode);

signals:
    void darkChanged(bool dark);
    void reduceMotionChanged(bool reduce);

private:
    void update();

    DesktopPreferences& m_desktop;
    AppearanceMode::Value m_mode = AppearanceMode::system;
    bool m_dark = false;
    bool m_reduceMotion = false;
};
