#pragma once

#include <QObject>

// The desktop's own look preferences that the windows follow: light or dark, and whether
// animations are wanted.
class DesktopPreferences : public QObject {
    Q_OBJECT

public:
    enum class ColorScheme { noPreference, dark, light };
    Q_ENUM(ColorScheme)

    using QObject::QObject;

    virtual ColorScheme colorScheme() const = 0;
    virtual bool reduceMotion() const = 0;

signals:
    // Either preference changed.
    void changed();
};
