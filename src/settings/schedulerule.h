#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUuid>
#include <optional>

// One weekly window. Weekdays are calendar numbers 1 (Sunday) to 7 (Saturday); minutes count
// from local midnight; an end below the start makes an overnight window.
struct ScheduleRule {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    Q_PROPERTY(QList<qint64> weekdays MEMBER weekdays)
    Q_PROPERTY(qint64 startMinutes MEMBER startMinutes)
    Q_PROPERTY(qint64 endMinutes MEMBER endMinutes)

public:
    QUuid id;
    bool isEnabled = true;
    QList<qint64> weekdays; // a set: kept sorted and without duplicates
    qint64 startMinutes = 540;
    qint64 endMinutes = 1020;

    // A new rule: fresh id, enabled, Monday to Friday, 09:00 to 17:00.
    static ScheduleRule make();

    void setWeekdays(QList<qint64> days);
    bool hasWeekday(qint64 day) const;

    // The JSON array of rules, in list order.
    static QByteArray encodeList(const QList<ScheduleRule>& rules);
    // None when the data is not an array of complete, well-typed rule objects.
    static std::optional<QList<ScheduleRule>> decodeList(const QByteArray& json);

    bool operator==(const ScheduleRule&) const = default;
};
