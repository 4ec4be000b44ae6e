/*
 * Gives each automatic-session mode its operating mode and borrows that mode's title; sameMode has
 * none and gets a title of its own.
 */
#include "automaticmode.h"

#include <QCoreApplication>

namespace AutomaticMode {

std::optional<OperatingMode::Value> operatingMode(Value mode) {
    switch (mode) {
    case jiggler:
        return OperatingMode::jiggler;
    case keepAwake:
        return OperatingMode::keepAwake;
    case displayAwake:
        return OperatingMode::displayAwake;
    case smart:
        return OperatingMode::smart;
    case sameMode:
        break;
    }
    // A value outside the enumeration also ends here, so title() shows it as sameMode.
    return std::nullopt;
}

QString title(Value mode) {
    const auto own = operatingMode(mode);
    return own ? OperatingMode::title(*own)
               : QCoreApplication::translate("AutomaticMode", "Same as Tovani's Mode");
}

} // namespace AutomaticMode
