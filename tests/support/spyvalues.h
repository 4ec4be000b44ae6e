#pragma once

#include <QList>
#include <QSignalSpy>

// The first argument of each signal a spy caught, in order.
template <typename T> QList<T> firstArguments(const QSignalSpy& spy) {
    QList<T> list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.first().value<T>();
    return list;
}
