/*
 * Passes a command line's request to the instance that owns the program's bus name, through the
 * org.freedesktop.Application interface. A request without actions becomes one Activate call, any
 * other one ActivateAction call per action. Each call goes through refusal(), which waits for the
 * reply; the first failure is printed and ends the delivery.
 */
#include "runningtovani.h"

#include "applicationinterface.h"
#include "commandrequest.h"
#include "dbusservices.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstdio>
#include <optional>

namespace {
// Long enough for a Tovani that is still starting up.
constexpr int callTimeoutMs = 10000;

// The running Tovani's answer when it did not take the call; none when it did.
std::optional<QString> refusal(QDBusConnection& bus, const QString& method,
                               const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(DBusServices::appId, ApplicationInterface::objectPath,
                                       QStringLiteral("org.freedesktop.Application"), method);
    message.setArguments(arguments);
    // Blocks without running the event loop, for up to ten seconds a call. A lost connection, a
    // timeout and a refusal all come back as an error message, so one test of the type covers
    // them.
    const QDBusMessage reply = bus.call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.errorMessage();
}

void complain(const QString& message) {
    std::fprintf(stderr, "tovani: %s\n", qPrintable(message));
}
} // namespace

bool RunningTovani::exists(QDBusConnection bus) {
    // The connection is tested first because interface() is null without one.
    return bus.isConnected() && bus.interface()->isServiceRegistered(DBusServices::appId).value();
}

int RunningTovani::deliver(QDBusConnection bus, const CommandRequest& request,
                           const QVariantMap& platformData) {
    if (request.actions.isEmpty()) {
        if (const auto reason = refusal(bus, QStringLiteral("Activate"), {platformData})) {
            //: %1 is the running Tovani's answer.
            complain(QCoreApplication::translate(
                         "RunningTovani",
                         "the running Tovani did not take the request to show itself: %1")
                         .arg(*reason));
            return unreachable;
        }
        return 0;
    }
    // Actions sent before a refused one stay in effect; those after it are not sent.
    for (const CommandRequest::Action& action : request.actions) {
        // Stays empty for an action without parameters, but is still passed, as ActivateAction
        // expects three arguments.
        QVariantList parameter;
        for (const QVariant& value : action.parameter)
            parameter << QVariant::fromValue(QDBusVariant(value));
        if (const auto reason = refusal(bus, QStringLiteral("ActivateAction"),
                                        {action.name, parameter, platformData})) {
            //: %1 is the action's name ("toggle"), %2 the running Tovani's answer.
            complain(QCoreApplication::translate(
                         "RunningTovani", "the running Tovani did not take the action '%1': %2")
                         .arg(action.name, *reason));
            return unreachable;
        }
    }
    return 0;
}
