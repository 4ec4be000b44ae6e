#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// Questions tests ask the python3-dbusmock services on a private bus.
namespace MockQueries {

struct Inhibitor {
    QString what, who, why, mode;
};

// What the logind mock lists as held.
QList<Inhibitor> logindInhibitors(QDBusConnection bus);
// How many of those `who` holds; -1 when logind did not answer.
int inhibitorCount(QDBusConnection bus, const QString& who = QStringLiteral("Tovani"));

// The arguments of each call of `method` that a mock object recorded, oldest first.
QList<QVariantList> methodCalls(QDBusConnection bus, const QString& service, const QString& path,
                                const QString& method);
// Field `index` of every Notify call the notification daemon mock received.
QStringList notificationField(QDBusConnection bus, int index);
inline QStringList notificationSummaries(QDBusConnection bus) {
    return notificationField(bus, 3);
}
inline QStringList notificationBodies(QDBusConnection bus) {
    return notificationField(bus, 4);
}

// Sets UPower's display device as the daemon keeps it: the combined energy of all batteries
// (none: no battery). Its properties change with PropertiesChanged, as the daemon's do.
bool setUPowerDisplayDevice(QDBusConnection bus, std::optional<double> energy,
                            double energyFull = 100.0);

// Adds a method to a plain mock; `code` is the python body (e.g. "ret = 7").
bool addMethod(QDBusConnection bus, const QString& service, const QString& path,
               const QString& interface, const QString& name, const QString& in, const QString& out,
               const QString& code);

} // namespace MockQueries
