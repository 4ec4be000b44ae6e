#include "appearancemode.h"

namespace AppearanceMode {

QString title(Value mode) {
    switch (mode) {
    case light:
        return QStringLiteral("Light");
    case dark:
        return QStringLiteral("Dark");
    case system:
        break;
    }
    return QStringLiteral("System");
}

} // namespace AppearanceMode
