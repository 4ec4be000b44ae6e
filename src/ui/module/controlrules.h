#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The arithmetic of the session controls, for the views: the interval field that edits seconds
// in seconds or in minutes, and the hours and minutes steppers of a custom session length.
class ControlRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The units' names in their order, which are also the segment labels: "sec", "min".
    Q_PROPERTY(QStringList unitNames READ unitNames CONSTANT)

public:
    // Units of the interval field, in their order; the factor is 1 or 60.
    enum Unit { sec, min };
    Q_ENUM(Unit)

    using QObject::QObject;

    static constexpr qint64 factor(Unit unit) { return unit == min ? 60 : 1; }
    static QStringList unitNames();

    // The unit a field starts in: minutes for a whole number of minutes from one up.
    Q_INVOKABLE static Unit startUnit(qint64 seconds);
    // The values the field may show in `unit` for a range of seconds.
    Q_INVOKABLE static qint64 unitLower(qint64 lower, Unit unit);
    Q_INVOKABLE static qint64 unitUpper(qint64 upper, Unit unit);
    Q_INVOKABLE static qint64 shownValue(qint64 seconds, qint64 lower, Unit unit);
    // The seconds stored for a value typed or stepped in `unit`.
    Q_INVOKABLE static qint64 secondsFor(qint64 value, Unit unit, qint64 lower, qint64 upper);
    // The seconds stored when the unit switches to minutes: whole minutes, halves away from 0.
    Q_INVOKABLE static qint64 roundedToMinutes(qint64 seconds, qint64 lower, qint64 upper);

    // A custom length in minutes as the steppers show and set it.
    Q_INVOKABLE static qint64 hoursOf(qint64 minutes) { return minutes / 60; }
    Q_INVOKABLE static qint64 minutesOf(qint64 minutes) { return minutes % 60; }
    Q_INVOKABLE static qint64 withHours(qint64 minutes, qint64 hours);
    Q_INVOKABLE static qint64 withMinutes(qint64 minutes, qint64 minutePart);

    // The pointer-nudging intervals a menu offers: the usual ones, with the current one added
    // where it is none of them, ascending.
    static QList<qint64> intervalChoices(qint64 current);
};
