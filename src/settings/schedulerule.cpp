#include "schedulerule.h"

#include "jsonnumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>

namespace {
constexpr qint64 anyInteger = JsonNumber::maxExact;

std::optional<ScheduleRule> decodeRule(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();

    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue enabled = o.value(QLatin1String("isEnabled"));
    const QJsonValue days = o.value(QLatin1String("weekdays"));
    const auto start =
        JsonNumber::toInteger(o.value(QLatin1String("startMinutes")), -anyInteger, anyInteger);
    const auto end =
        JsonNumber::toInteger(o.value(QLatin1String("endMinutes")), -anyInteger, anyInteger);
    if (!id.isString() || !enabled.isBool() || !days.isArray() || !start || !end)
        return std::nullopt;

    // Only the canonical 36-character form is an identifier.
    const QString idText = id.toString();
    const QUuid uuid = QUuid::fromString(idText);
    if (idText.size() != 36 || uuid.isNull())
        return std::nullopt;

    QList<qint64> weekdays;
    for (const QJsonValue& day : days.toArray()) {
        const auto number = JsonNumber::toInteger(day, -anyInteger, anyInteger);
        if (!number)
            return std::nullopt;
        weekdays.append(*number);
    }

    ScheduleRule rule;
    rule.id = uuid;
    rule.isEnabled = enabled.toBool();
    rule.setWeekdays(std::move(weekdays));
    rule.startMinutes = *start;
    rule.endMinutes = *end;
    return rule;
}
} // namespace

ScheduleRule ScheduleRule::make() {
    ScheduleRule rule;
    rule.id = QUuid::createUuid();
    rule.weekdays = {2, 3, 4, 5, 6};
    return rule;
}

void ScheduleRule::setWeekdays(QList<qint64> days) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    weekdays = std::move(days);
}

bool ScheduleRule::hasWeekday(qint64 day) const {
    // The list may be assigned directly (QML writes the member), so its order is not trusted.
    return std::find(weekdays.cbegin(), weekdays.cend(), day) != weekdays.cend();
}

std::optional<ScheduleRule::WallTime> ScheduleRule::wallTime(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    if (!local.isValid())
        return std::nullopt;
    const int isoDay = local.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    if (isoDay < 1 || isoDay > 7)
        return std::nullopt;
    const QTime time = local.time();
    return WallTime{isoDay % 7 + 1, time.hour() * 60 + time.minute()};
}

bool ScheduleRule::contains(const QDateTime& moment) const {
    const auto at = wallTime(moment);
    return at && contains(*at);
}

bool ScheduleRule::contains(WallTime at) const {
    if (!isEnabled || weekdays.isEmpty() || startMinutes == endMinutes)
        return false;
    // Out-of-range values need no special case: the wall clock never shows them, so they
    // only ever take part in comparisons.
    const qint64 t = at.minuteOfDay;
    if (startMinutes < endMinutes)
        return hasWeekday(at.weekday) && startMinutes <= t && t < endMinutes;
    const qint64 previousDay = at.weekday == 1 ? 7 : at.weekday - 1;
    return (hasWeekday(at.weekday) && t >= startMinutes) ||
           (hasWeekday(previousDay) && t < endMinutes);
}

QByteArray ScheduleRule::encodeList(const QList<ScheduleRule>& rules) {
    QJsonArray array;
    for (const ScheduleRule& rule : rules) {
        QJsonArray days;
        for (qint64 day : rule.weekdays)
            days.append(day);
        array.append(QJsonObject{
            {QStringLiteral("id"), rule.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("isEnabled"), rule.isEnabled},
            {QStringLiteral("weekdays"), days},
            {QStringLiteral("startMinutes"), rule.startMinutes},
            {QStringLiteral("endMinutes"), rule.endMinutes},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<ScheduleRule>> ScheduleRule::decodeList(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<ScheduleRule> rules;
    const QJsonArray array = document.array();
    rules.reserve(array.size());
    for (const QJsonValue& value : array) {
        auto rule = decodeRule(value);
        if (!rule)
            return std::nullopt;
        rules.append(std::move(*rule));
    }
    return rules;
}
