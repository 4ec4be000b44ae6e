#include "runningtovani.h"

#include "applicationinterface.h"
#include "commandrequest.h"
#include "dbusservices.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstdio>

namespace {
// Long enough for a Tovani that is still starting up.
constexpr int callTimeoutMs = 10000;

// `what` names the request in a message.
bool call(QDBusConnection& bus, const QString& what, const QString& method,
          const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(DBusServices::appId, ApplicationInterface::objectPath,
                                       QStringLiteral("org.freedesktop.Application"), method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    std::fprintf(stderr, "tovani: the running Tovani did not take %s: %s\n", qPrintable(what),
                 qPrintable(reply.errorMessage()));
    return false;
}
} // namespace

bool RunningTovani::exists(QDBusConnection bus) {
    return bus.isConnected() && bus.interface()->isServiceRegistered(DBusServices::appId).value();
}

int RunningTovani::deliver(QDBusConnection bus, const CommandRequest& request,
                           const QVariantMap& platformData) {
    if (request.actions.isEmpty())
        return call(bus, QStringLiteral("the request to show itself"), QStringLiteral("Activate"),
                    {platformData})
                   ? 0
                   : unreachable;
    for (const CommandRequest::Action& action : request.actions) {
        QVariantList parameter;
        for (const QVariant& value : action.parameter)
            parameter << QVariant::fromValue(QDBusVariant(value));
        if (!call(bus, QStringLiteral("the action '%1'").arg(action.name),
                  QStringLiteral("ActivateAction"), {action.name, parameter, platformData}))
            return unreachable;
    }
    return 0;
}
