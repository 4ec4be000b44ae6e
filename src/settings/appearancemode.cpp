/*
 * Gives the translated name of an appearance choice; a value outside the enum falls through to
 * "System" as well.
 */
#include "appearancemode.h"

#include <QCoreApplication>

namespace AppearanceMode {

QString title(Value mode) {
    switch (mode) {
    case light:
        return QCoreApplication::translate("AppearanceMode", "Light");
    case dark:
        return QCoreApplication::translate("AppearanceMode", "Dark");
    case system:
        break;
    }
    return QCoreApplication::translate("AppearanceMode", "System");
}

} // namespace AppearanceMode
