#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The arithmetic of the time-of-day field: a time as minutes after midnight, shown in the
// locale's clock (12 or 24 hours, its separator, where its AM/PM goes), edited one part at a
// time. An empty locale name is the user's locale.
class TimeFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The editable parts of the field.
    enum Part { hour, minute, dayPeriod };
    Q_ENUM(Part)

    using QObject::QObject;

    // The parts in reading order: [{part, text}] for the editable ones, [{part: -1, text}] for
    // the separators between them.
    Q_INVOKABLE static QVariantList parts(int minutes, const QString& localeName);
    Q_INVOKABLE static bool usesTwelveHours(const QString& localeName);
    // The whole time as the locale writes it, e.g. "9:00 PM" or "21:00".
    Q_INVOKABLE static QString text(int minutes, const QString& localeName);

    // One step up (+1) or down (-1) of a part. Hours and the day period go round the day, the
    // minutes round their hour.
    Q_INVOKABLE static int stepped(int minutes, Part part, int delta);
    // The time with the digits typed into a part, or -1 when they make no such value. In a
    // twelve-hour clock the hour keeps the time's day period.
    Q_INVOKABLE static int typed(int minutes, Part part, const QString& digits, bool twelveHours);
    // The day period chosen by its first letter ("a" or "p" in English), or -1.
    Q_INVOKABLE static int typedDayPeriod(int minutes, const QString& letter,
                                          const QString& localeName);
};
