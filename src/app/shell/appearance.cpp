/*
 * Works out from the chosen mode and the desktop's preferences whether to be dark and whether to
 * reduce motion. Changes of either source end in update, which emits a signal only for a value
 * that differs from the stored one.
 */
#include "appearance.h"

#include "appsettings.h"
#include "desktoppreferences.h"

Appearance::Appearance(AppSettings& settings, DesktopPreferences& desktop, QObject* parent)
    : QObject(parent)
    , m_desktop(desktop) {
    // Every change is applied, with the current value at once.
    connect(&settings, &AppSettings::appearanceChanged, this, &Appearance::apply);
    connect(&desktop, &DesktopPreferences::changed, this, &Appearance::update);
    apply(settings.appearance());
}

void Appearance::apply(AppearanceMode::Value mode) {
    m_mode = mode;
    update();
}

void Appearance::update() {
    bool dark = false;
    switch (m_mode) {
    case AppearanceMode::system:
        // Any desktop scheme other than dark counts as light.
        dark = m_desktop.colorScheme() == DesktopPreferences::ColorScheme::dark;
        break;
    case AppearanceMode::light:
        break;
    case AppearanceMode::dark:
        dark = true;
        break;
    }
    if (dark != m_dark) {
        m_dark = dark;
        emit darkChanged(dark);
    }
    // Follows the desktop in each mode, light and dark included.
    const bool reduce = m_desktop.reduceMotion();
    if (reduce != m_reduceMotion) {
        m_reduceMotion = reduce;
        emit reduceMotionChanged(reduce);
    }
}
