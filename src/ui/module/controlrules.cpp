/*
 * Converts between the seconds or minutes that are stored and the numbers the controls show. The
 * interval field's limits and shown value are divided down to its unit, and what is entered is
 * multiplied back and held in the range in seconds. Nothing is kept between calls, so the caller
 * passes the current value and limits each time.
 */
#include "controlrules.h"

#include "enumtext.h"

#include <algorithm>
#include <cmath>

namespace {
// The shortest custom length the steppers make.
constexpr qint64 shortestCustom = 5;
} // namespace

QStringList ControlRules::unitNames() {
    QStringList names;
    for (Unit unit : EnumText::allCases<Unit>())
        names << EnumText::rawValue(unit);
    return names;
}

ControlRules::Unit ControlRules::startUnit(qint64 seconds) {
    return seconds >= 60 && seconds % 60 == 0 ? min : sec;
}

qint64 ControlRules::unitLower(qint64 lower, Unit unit) {
    return std::max<qint64>(1, lower / factor(unit));
}

qint64 ControlRules::unitUpper(qint64 upper, Unit unit) {
    return std::max<qint64>(1, upper / factor(unit));
}

qint64 ControlRules::shownValue(qint64 seconds, qint64 lower, Unit unit) {
    return std::max(unitLower(lower, unit), seconds / factor(unit));
}

qint64 ControlRules::secondsFor(qint64 value, Unit unit, qint64 lower, qint64 upper) {
    // Clamped twice because dividing the limits loses their remainder: with a lower limit of 90 in
    // minutes, 1 is allowed, makes 60 seconds and is raised to 90.
    const qint64 shown = std::clamp(value, unitLower(lower, unit), unitUpper(upper, unit));
    return std::clamp(shown * factor(unit), lower, upper);
}

qint64 ControlRules::roundedToMinutes(qint64 seconds, qint64 lower, qint64 upper) {
    const auto minutes = static_cast<qint64>(std::lround(static_cast<double>(seconds) / 60.0));
    // `upper` is applied last, so it wins over the one-minute floor.
    return std::min(upper, std::max<qint64>(60, std::max(lower, minutes * 60)));
}

qint64 ControlRules::withHours(qint64 minutes, qint64 hours) {
    // Zero hours with 3 minutes left gives 5, not 3.
    return std::max(shortestCustom, hours * 60 + minutes % 60);
}

qint64 ControlRules::withMinutes(qint64 minutes, qint64 minutePart) {
    // The integer division drops the old minutes: 135 with a part of 20 becomes 120 + 20 = 140.
    return std::max(shortestCustom, minutes / 60 * 60 + minutePart);
}

QList<qint64> ControlRules::intervalChoices(qint64 current) {
    QList<qint64> choices{15, 30, 60, 120, 300, 600};
    if (!choices.contains(current)) {
        choices.append(current);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}
