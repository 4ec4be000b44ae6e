#include "runningtovani.h"

#include "applicationinterface.h"
#include "commandrequest.h"
#include "dbusservices.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstdio>
#include <functional>

namespace {
// Long enough for a Tovani that is still starting up.
constexpr int callTimeoutMs = 10000;

// `refused` says, given the reason, that the request was not taken.
bool call(QDBusConnection& bus, const std::function<QString(const QString&)>& refused,
          const QString& method, const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(DBusServices::appId, ApplicationInterface::objectPath,
                                       QStringLiteral("org.freedesktop.Application"), method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    std::fprintf(stderr, "tovani: %s\n", qPrintable(refused(reply.errorMessage())));
    return false;
}
} // namespace

bool RunningTovani::exists(QDBusConnection bus) {
    return bus.isConnected() && bus.interface()->isServiceRegistered(DBusServices::appId).value();
}

int RunningTovani::deliver(QDBusConnection bus, const CommandRequest& request,
                           const QVariantMap& platformData) {
    if (request.actions.isEmpty())
        return call(bus,
                    [](const QString& reason) {
                        //: %1 is the running Tovani's answer.
                        return QCoreApplication::translate(
                                   "RunningTovani",
                                   "the running Tovani did not take the request to show itself: %1")
                            .arg(reason);
                    },
                    QStringLiteral("Activate"), {platformData})
                   ? 0
                   : unreachable;
    for (const CommandRequest::Action& action : request.actions) {
        QVariantList parameter;
        for (const QVariant& value : action.parameter)
            parameter << QVariant::fromValue(QDBusVariant(value));
        const auto refused = [&action](const QString& reason) {
            //: %1 is the action's name ("toggle"), %2 the running Tovani's answer.
            return QCoreApplication::translate(
                       "RunningTovani", "the running Tovani did not take the action '%1': %2")
                .arg(action.name, reason);
        };
        if (!call(bus, refused, QStringLiteral("ActivateAction"),
                  {action.name, parameter, platformData}))
            return unreachable;
    }
    return 0;
}
