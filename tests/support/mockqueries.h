#pragma once

#include <QDBusConnection>
#include <QStringList>

// What the python3-dbusmock desktop services have seen, asked over their own interfaces.

// The logind inhibitors held by Tovani; -1 when logind did not answer.
int tovaniInhibitorCount(QDBusConnection systemBus);
// The summaries of every notification posted so far, oldest first.
QStringList notificationSummaries(QDBusConnection sessionBus);
