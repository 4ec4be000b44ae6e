/*
 * Tells whether a moment falls inside a weekly time window, and stores lists of such windows as
 * JSON. Weekdays run from 1 for Sunday to 7 for Saturday, and times are minutes since local
 * midnight. A moment is first reduced to that pair and then compared. Decoding refuses the whole
 * list when one rule is malformed, but repairs minutes, weekdays and repeated ids and notes what
 * it changed.
 */
#include "schedulerule.h"

#include "jsonnumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {
constexpr qint64 anyInteger = JsonNumber::maxExact;
constexpr qint64 minutesPerDay = 24 * 60;

// Checks kinds and whole numbers only; ranges are left to decodeList(), which repairs them instead
// of refusing the rule.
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
    // This also reads the form in braces, hence the length test below; text it cannot read yields
    // the null id.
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
    // Monday to Friday.
    rule.weekdays = {2, 3, 4, 5, 6};
    return rule;
}

void ScheduleRule::setWeekdays(QList<qint64> days) {
    // std::unique drops only neighbouring repeats, so the sort must come first: {6, 2, 6} becomes
    // {2, 6}.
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
    // Shifts the ISO day to Sunday first: Sunday 7 gives 1, Monday 1 gives 2, Saturday 6 gives 7.
    // The time 14:30 gives 870.
    return WallTime{isoDay % 7 + 1, time.hour() * 60 + time.minute()};
}

bool ScheduleRule::contains(const QDateTime& moment) const {
    const auto at = wallTime(moment);
    // An invalid moment lies outside every rule.
    return at && contains(*at);
}

bool ScheduleRule::contains(WallTime at) const {
    // Equal start and end mean an empty window, not a full day.
    if (!isEnabled || weekdays.isEmpty() || startMinutes == endMinutes)
        return false;
    // Out-of-range values need no special case: the wall clock never shows them, so they
    // only ever take part in comparisons.
    const qint64 t = at.minuteOfDay;
    // The end minute is exclusive: 540 to 1020 covers 09:00 up to and including 16:59.
    if (startMinutes < endMinutes)
        return hasWeekday(at.weekday) && startMinutes <= t && t < endMinutes;
    // Here the window crosses midnight and belongs to the day it starts on. With 1320 to 360 on
    // weekday 6 only, Saturday 05:00 matches because the previous day is listed, while Friday
    // 05:00 does not.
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
        // The id without braces is the 36-character form that decodeRule() insists on.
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

std::optional<QList<ScheduleRule>> ScheduleRule::decodeList(const QByteArray& json,
                                                            QStringList* repairs) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<ScheduleRule> rules;
    QSet<QUuid> ids;
    QStringList notes;
    const QJsonArray array = document.array();
    rules.reserve(array.size());
    for (const QJsonValue& value : array) {
        auto rule = decodeRule(value);
        if (!rule)
            return std::nullopt;
        // Counts from 1, and matches the position in the stored array because every earlier rule
        // was appended.
        const QString which = QStringLiteral("schedule rule %1").arg(rules.size() + 1);
        for (qint64* minutes : {&rule->startMinutes, &rule->endMinutes}) {
            // The remainder of a negative number is negative, so a day is added before the second
            // modulo: -30 gives 1410, 1500 gives 60. An end of 1440 becomes 0, and a rule from 540
            // then still lasts until midnight through the crossing case in contains().
            const qint64 wrapped = (*minutes % minutesPerDay + minutesPerDay) % minutesPerDay;
            if (wrapped != *minutes) {
                notes << QStringLiteral("%1: minute %2 is not in a day; %3 as shown")
                             .arg(which)
                             .arg(*minutes)
                             .arg(wrapped);
                *minutes = wrapped;
            }
        }
        const auto outsideTheWeek = [](qint64 day) { return day < 1 || day > 7; };
        if (std::any_of(rule->weekdays.cbegin(), rule->weekdays.cend(), outsideTheWeek)) {
            notes << QStringLiteral("%1: weekday numbers outside 1 to 7 dropped").arg(which);
            // This may leave no weekday; the rule stays in the list but contains no moment.
            rule->weekdays.removeIf(outsideTheWeek);
        }
        if (ids.contains(rule->id)) {
            notes << QStringLiteral("%1: its id is an earlier rule's; given a new one").arg(which);
            // The earlier rule keeps the id, so ids stay unique within the list.
            rule->id = QUuid::createUuid();
        }
        ids.insert(rule->id);
        rules.append(std::move(*rule));
    }
    // Reached only when every rule decoded, so a refused list adds no notes. The caller may pass
    // null to ignore them.
    if (repairs)
        *repairs << notes;
    return rules;
}
