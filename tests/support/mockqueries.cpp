/*
 * Wraps blocking D-Bus calls to mock services and unpacks their replies into plain Qt types. The
 * queries that return lists give an empty one on an error reply, so a caller cannot tell that from
 * nothing recorded; the setters report success as a bool. The notification helpers build on
 * methodCalls(), which reads the log that a mock keeps of its calls.
 */
#include "mockqueries.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>

namespace MockQueries {

namespace {
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
} // namespace

QList<Inhibitor> logindInhibitors(QDBusConnection bus) {
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"),
                           QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), bus);
    const QDBusMessage reply = manager.call(QStringLiteral("ListInhibitors"));
    QList<Inhibitor> list;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return list;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    // The reply is an array of structures, and the fields must be read in exactly the order logind
    // sends them. The user and process ids are read only to complete the structure.
    arg.beginArray();
    while (!arg.atEnd()) {
        Inhibitor i;
        uint uid = 0, pid = 0;
        arg.beginStructure();
        arg >> i.what >> i.who >> i.why >> i.mode >> uid >> pid;
        arg.endStructure();
        list << i;
    }
    arg.endArray();
    return list;
}

int inhibitorCount(QDBusConnection bus, const QString& who) {
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"),
                           QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), bus);
    // Tells a missing logind, -1, from one where `who` holds nothing, 0; the list alone would be
    // empty in both cases.
    if (!manager.isValid())
        return -1;
    int count = 0;
    for (const Inhibitor& i : logindInhibitors(bus))
        count += i.who == who;
    return count;
}

QList<QVariantList> methodCalls(QDBusConnection bus, const QString& service, const QString& path,
                                const QString& method) {
    QDBusInterface mock(service, path, mockInterface, bus);
    const QDBusMessage reply = mock.call(QStringLiteral("GetMethodCalls"), method);
    QList<QVariantList> calls;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return calls;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        quint64 stamp = 0;
        QVariantList args;
        arg.beginStructure();
        // Each record is a time stamp followed by the arguments; the stamp has to be read to get
        // to them, and is dropped.
        arg >> stamp >> args;
        arg.endStructure();
        calls << args;
    }
    arg.endArray();
    return calls;
}

QStringList notificationField(QDBusConnection bus, int index) {
    QStringList values;
    // Gives one entry per call, an empty string where a call has no such argument, so positions
    // match the order of the notifications.
    for (const QVariantList& call :
         methodCalls(bus, QStringLiteral("org.freedesktop.Notifications"),
                     QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("Notify")))
        values << call.value(index).toString();
    return values;
}

bool setUPowerDisplayDevice(QDBusConnection bus, std::optional<double> energy, double energyFull) {
    QDBusInterface mock(QStringLiteral("org.freedesktop.UPower"),
                        QStringLiteral("/org/freedesktop/UPower"), mockInterface, bus);
    // An energy of 40 with a full charge of 80 gives 50 percent. Without a battery the figures are
    // zero.
    const double percent = energy ? *energy / energyFull * 100.0 : 0.0;
    // Type 2 is a battery, 0 unknown; state 2 discharging; warning level 1 none.
    const QDBusMessage reply =
        mock.call(QStringLiteral("SetupDisplayDevice"), uint(energy ? 2 : 0), uint(energy ? 2 : 0),
                  percent, energy.value_or(0.0), energy ? energyFull : 0.0, 0.0, qint64(0),
                  qint64(0), energy.has_value(), QString(), uint(1));
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool addMethod(QDBusConnection bus, const QString& service, const QString& path,
               const QString& interface, const QString& name, const QString& in, const QString& out,
               const QString& code) {
    QDBusInterface mock(service, path, mockInterface, bus);
    return mock.call(QStringLiteral("AddMethod"), interface, name, in, out, code).type() ==
           QDBusMessage::ReplyMessage;
}

} // namespace MockQueries
