/*
 * Works out which followed apps run from the names of the service manager's app units. The first
 * follow() with apps subscribes to the manager and asks for its list of units; that answer and the
 * signals keep m_units, which holds app units whether or not their app is followed. update()
 * matches m_units against m_apps and signals when the set of running ids differs, so a later
 * change of apps needs no new request.
 */
#include "systemdappwatch.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString service = QStringLiteral("org.freedesktop.systemd1");
const QString path = QStringLiteral("/org/freedesktop/systemd1");
const QString manager = QStringLiteral("org.freedesktop.systemd1.Manager");

bool isAppUnit(const QString& unit) {
    return unit.startsWith(QLatin1String("app-")) &&
           (unit.endsWith(QLatin1String(".scope")) || unit.endsWith(QLatin1String(".service")));
}

// The names of ListUnits' answer: a(ssssssouso), the name first.
QStringList unitNames(const QDBusArgument& units) {
    QStringList names;
    units.beginArray();
    while (!units.atEnd()) {
        QString name, description, load, active, sub, following, jobType;
        QDBusObjectPath unitPath, jobPath;
        uint jobId = 0;
        units.beginStructure();
        // The fields must be read in the signature's order, also those not used, or the next ones
        // would be read as the wrong type.
        units >> name >> description >> load >> active >> sub >> following >> unitPath >> jobId >>
            jobType >> jobPath;
        units.endStructure();
        // ListUnits also gives loaded units that do not run, such as inactive or failed ones.
        if (active == QLatin1String("active") || active == QLatin1String("activating"))
            names << name;
    }
    units.endArray();
    return names;
}
} // namespace

bool SystemdAppWatch::isAvailable(const QDBusConnection& bus) {
    // isConnected() comes first because interface() is null on a bus without a connection.
    return bus.isConnected() && bus.interface()->isServiceRegistered(service).value();
}

SystemdAppWatch::SystemdAppWatch(QDBusConnection bus, QObject* parent)
    : AppWatch(parent)
    , m_bus(std::move(bus)) {}

QString SystemdAppWatch::escaped(const QString& id) {
    QString out;
    for (const char byte : id.toUtf8()) {
        // std::isalnum() is undefined for most negative values, which a plain char can have for
        // bytes above 127.
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || c == ':' || c == '_' || c == '.')
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    }
    return out;
}

bool SystemdAppWatch::isUnitOf(const QString& unit, const QString& id) {
    if (!isAppUnit(unit) || id.isEmpty())
        return false;
    // Cut at the last dot, since the id itself can hold dots.
    const QString stem = unit.left(unit.lastIndexOf(QLatin1Char('.')));
    // A "-" in the id is escaped, so a bare "-" parts the name. For "firefox-esr" the mark is
    // "-firefox\x2desr", found in "app-gnome-firefox\x2desr-1234" at 9 and followed by "-". The id
    // "firefox" does not match there, as a backslash follows its mark.
    const QString mark = QLatin1Char('-') + escaped(id);
    // The id ends a part of the name: before "-<random>", "@<random>", or at the end.
    for (qsizetype at = stem.indexOf(mark); at >= 0; at = stem.indexOf(mark, at + 1)) {
        const qsizetype after = at + mark.size();
        if (after == stem.size() || stem[after] == QLatin1Char('-') ||
            stem[after] == QLatin1Char('@'))
            return true;
    }
    return false;
}

void SystemdAppWatch::follow(const QList<DesktopApps::App>& apps) {
    m_apps = apps;
    if (!m_apps.isEmpty())
        subscribe();
    update();
}

QSet<QString> SystemdAppWatch::running() const {
    return m_running;
}

void SystemdAppWatch::subscribe() {
    if (m_subscribed)
        return;
    m_subscribed = true;
    // Connected before the list is asked for, so that a unit starting meanwhile is not missed; one
    // reported both ways is in the set once.
    m_bus.connect(service, path, manager, QStringLiteral("UnitNew"), this,
                  SLOT(unitNew(QDBusMessage)));
    m_bus.connect(service, path, manager, QStringLiteral("UnitRemoved"), this,
                  SLOT(unitRemoved(QDBusMessage)));
    // The manager sends those signals only to clients that subscribed.
    m_bus.asyncCall(
        QDBusMessage::createMethodCall(service, path, manager, QStringLiteral("Subscribe")));
    auto* list =
        new QDBusPendingCallWatcher(m_bus.asyncCall(QDBusMessage::createMethodCall(
                                        service, path, manager, QStringLiteral("ListUnits"))),
                                    this);
    connect(list, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        for (const QString& unit : unitNames(reply.arguments().first().value<QDBusArgument>())) {
            if (isAppUnit(unit))
                m_units.insert(unit);
        }
        update();
    });
}

void SystemdAppWatch::unitNew(const QDBusMessage& message) {
    const QString unit = message.arguments().value(0).toString();
    if (!isAppUnit(unit) || m_units.contains(unit))
        return;
    m_units.insert(unit);
    update();
}

void SystemdAppWatch::unitRemoved(const QDBusMessage& message) {
    // remove() is false for a unit not in the set, so the end of any other unit costs no matching.
    if (m_units.remove(message.arguments().value(0).toString()))
        update();
}

void SystemdAppWatch::update() {
    QSet<QString> running;
    for (const DesktopApps::App& app : m_apps) {
        for (const QString& unit : std::as_const(m_units)) {
            if (isUnitOf(unit, app.id)) {
                running.insert(app.id);
                break;
            }
        }
    }
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}
