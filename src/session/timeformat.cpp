#include "timeformat.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace TimeFormat {

namespace {
// Non-finite and absurd inputs read as zero; real inputs are far below this.
constexpr double limit = 1e15;

qint64 wholeSeconds(double value) {
    return std::isfinite(value) && std::fabs(value) < limit ? static_cast<qint64>(value) : 0;
}
} // namespace

QString duration(double seconds) {
    qint64 s = wholeSeconds(std::round(seconds));
    if (s < 0)
        s = 0;
    //: Abbreviated: %1 is a number of seconds.
    if (s <= 59)
        return QCoreApplication::translate("TimeFormat", "%1 sec").arg(s);
    QStringList parts;
    if (s >= 3600)
        //: Abbreviated: %1 is a number of hours.
        parts << QCoreApplication::translate("TimeFormat", "%1 hr").arg(s / 3600);
    if ((s % 3600) >= 60)
        //: Abbreviated: %1 is a number of minutes.
        parts << QCoreApplication::translate("TimeFormat", "%1 min").arg((s % 3600) / 60);
    if (s < 3600 && (s % 60) != 0)
        //: Abbreviated: %1 is a number of seconds.
        parts << QCoreApplication::translate("TimeFormat", "%1 sec").arg(s % 60);
    return parts.join(QLatin1Char(' '));
}

QString clock(double seconds) {
    const qint64 a = wholeSeconds(std::ceil(seconds));
    const qint64 s = a > 0 ? a : 0;
    if (a < 3600)
        return QString::asprintf("%lld:%02lld", (s % 3600) / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

} // namespace TimeFormat
