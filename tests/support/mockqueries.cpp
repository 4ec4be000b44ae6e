#include "mockqueries.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>

int tovaniInhibitorCount(QDBusConnection systemBus) {
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"),
                           QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), systemBus);
    const QDBusMessage reply = manager.call(QStringLiteral("ListInhibitors"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return -1;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    int count = 0;
    arg.beginArray();
    while (!arg.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        arg.beginStructure();
        arg >> what >> who >> why >> mode >> uid >> pid;
        arg.endStructure();
        if (who == QLatin1String("Tovani"))
            ++count;
    }
    arg.endArray();
    return count;
}

QStringList notificationSummaries(QDBusConnection sessionBus) {
    QDBusInterface mock(QStringLiteral("org.freedesktop.Notifications"),
                        QStringLiteral("/org/freedesktop/Notifications"),
                        QStringLiteral("org.freedesktop.DBus.Mock"), sessionBus);
    const QDBusMessage reply =
        mock.call(QStringLiteral("GetMethodCalls"), QStringLiteral("Notify"));
    QStringList summaries;
    const QDBusArgument arg = reply.arguments().value(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        quint64 stamp = 0;
        QVariantList args;
        arg.beginStructure();
        arg >> stamp >> args;
        arg.endStructure();
        summaries << args.value(3).toString();
    }
    arg.endArray();
    return summaries;
}
