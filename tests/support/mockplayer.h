/*
 * Drives a mock media player over D-Bus: start() creates the mock and gives it its properties,
 * after which its playback status can be changed with or without a signal. Both ways of changing
 * it depend on start() having succeeded.
 */
#pragma once

#include "dbusmockfixture.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>

// A player of the test's own: a mock serving `busName` with an identity and a status.
struct MockPlayer {
    static inline const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

    // Only a reference, so the bus must outlive the player.
    PrivateBus& bus;
    QString busName;
    QDBusConnection connection;

    MockPlayer(PrivateBus& b, const QString& name)
        : bus(b)
        , busName(name)
        , connection(b.connect(QStringLiteral("control-") + name)) {}

    // Blocks until the mock replies. A failure comes back as an error message, so callers compare
    // the type with ReplyMessage.
    QDBusMessage mock(const QString& method, const QVariantList& args) {
        QDBusInterface iface(busName, path, QStringLiteral("org.freedesktop.DBus.Mock"),
                             connection);
        return iface.callWithArgumentList(QDBus::Block, method, args);
    }
    // The order matters: the mock must own its name before properties can be added, and the first
    // step that fails skips the rest.
    bool start(const QString& identity, const QString& status) {
        return bus.startPlainMock(busName, path, playerInterface) &&
               mock(QStringLiteral("AddProperty"), {QStringLiteral("org.mpris.MediaPlayer2"),
                                                    QStringLiteral("Identity"), identity})
                       .type() == QDBusMessage::ReplyMessage &&
               mock(QStringLiteral("AddProperty"),
                    {playerInterface, QStringLiteral("PlaybackStatus"), status})
                       .type() == QDBusMessage::ReplyMessage &&
               // A change that is never announced, as some players make them.
               mock(QStringLiteral("AddMethod"),
                    {playerInterface, QStringLiteral("QuietlySet"), QStringLiteral("s"), QString(),
                     QStringLiteral("self.props['%1']['PlaybackStatus'] = args[0]")
                         .arg(playerInterface)})
                       .type() == QDBusMessage::ReplyMessage;
    }
    // Changes the status and announces it with PropertiesChanged.
    bool announce(const QString& status) {
        // The map is wrapped in a QVariant so that it stays a single argument of the call.
        return mock(QStringLiteral("UpdateProperties"),
                    {playerInterface,
                     QVariant::fromValue(QVariantMap{{QStringLiteral("PlaybackStatus"), status}})})
                   .type() == QDBusMessage::ReplyMessage;
    }
    // Calls the method that start() added to the player interface. Its body writes straight into
    // the mock's property table, so no PropertiesChanged is sent and a program sees the new status
    // only by asking for it.
    bool quietly(const QString& status) {
        QDBusInterface iface(busName, path, playerInterface, connection);
        return iface.call(QStringLiteral("QuietlySet"), status).type() ==
               QDBusMessage::ReplyMessage;
    }
};
