#pragma once

#include "desktopapps.h"

#include <QObject>
#include <QSet>

// Which of the followed apps run now, and when that changes.
class AppWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The apps to follow from now on, in place of the last ones.
    virtual void follow(const QList<DesktopApps::App>& apps) = 0;
    // The ids of the followed apps that run.
    virtual QSet<QString> running() const = 0;

signals:
    void runningChanged();
};
