#pragma once

#include "schedulerule.h"

// A rule with the given days and minutes, for tables of cases.
inline ScheduleRule rule(QList<qint64> days, qint64 start, qint64 end, bool enabled = true) {
    ScheduleRule r = ScheduleRule::make();
    r.setWeekdays(std::move(days));
    r.startMinutes = start;
    r.endMinutes = end;
    r.isEnabled = enabled;
    return r;
}

inline const QList<qint64> workdays{2, 3, 4, 5, 6};
