#include "linuxpowerassertions.h"

#include "dbusservices.h"
#include "x11connection.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {
constexpr int callTimeoutMs = 1000;
constexpr int failure = 1;

const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");

// GNOME session manager inhibit flags.
constexpr quint32 gnomeInhibitSuspend = 4;
constexpr quint32 gnomeInhibitIdle = 8;
// From this systemd version on, logind lets a "block" suspend lock stop suspend chosen by the
// user too, and gnome-session forwards its suspend flag as such a lock.
constexpr int systemdBlocksManualSuspendFrom = 257;

bool setX11Suspended(bool suspended) {
    Display* display = X11Connection::display();
    if (!display)
        return false;
    int event = 0;
    int error = 0;
    if (!XScreenSaverQueryExtension(display, &event, &error))
        return false;
    XScreenSaverSuspend(display, suspended ? True : False);
    XFlush(display);
    return true;
}
} // namespace

LinuxPowerAssertions::LinuxPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus)
    : m_session(std::move(sessionBus))
    , m_system(std::move(systemBus)) {}

LinuxPowerAssertions::~LinuxPowerAssertions() {
    const QList<quint32> ids = m_held.keys();
    for (quint32 id : ids)
        releaseAssertion(id);
}

std::optional<LinuxPowerAssertions::Mechanism> LinuxPowerAssertions::mechanismOf(quint32 id) const {
    const auto it = m_held.constFind(id);
    return it == m_held.constEnd() ? std::nullopt : std::optional(it->mechanism);
}

int LinuxPowerAssertions::createAssertion(const QString& type, int level, const QString& name,
                                          quint32& id) {
    if (level != 255)
        return failure;
    std::optional<Held> held;
    if (type == systemType)
        held = holdSystem(name);
    else if (type == displayType)
        held = holdDisplay(name);
    if (!held)
        return failure;
    id = m_nextId++;
    m_held.insert(id, std::move(*held));
    return 0;
}

std::optional<quint32>
LinuxPowerAssertions::callForCookie(const QDBusConnection& bus, const QString& service,
                                    const QString& path, const QString& interface,
                                    const QString& method, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(args);
    const QDBusReply<quint32> reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value();
}

std::optional<LinuxPowerAssertions::Held> LinuxPowerAssertions::holdSystem(const QString& name) {
    if (DBusServices::isPresent(m_session, DBusServices::powerManagement)) {
        if (auto cookie = callForCookie(m_session, DBusServices::powerManagement,
                                        QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                                        QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                                        QStringLiteral("Inhibit"), {DBusServices::appName, name}))
            return Held{Mechanism::powerManagement, *cookie, {}, false};
    }
    if (DBusServices::isPresent(m_session, DBusServices::gnomeSessionManager)) {
        if (auto cookie =
                callForCookie(m_session, DBusServices::gnomeSessionManager,
                              QStringLiteral("/org/gnome/SessionManager"),
                              DBusServices::gnomeSessionManager, QStringLiteral("Inhibit"),
                              {DBusServices::appId, quint32(0), name, gnomeSuspendFlags()}))
            return Held{Mechanism::gnomeSession, *cookie, {}, false};
    }
    if (DBusServices::isPresent(m_system, DBusServices::login1)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(DBusServices::login1, DBusServices::login1Path,
                                           DBusServices::login1Manager, QStringLiteral("Inhibit"));
        call.setArguments(
            {QStringLiteral("idle"), DBusServices::appName, name, QStringLiteral("block")});
        const QDBusReply<QDBusUnixFileDescriptor> reply =
            m_system.call(call, QDBus::Block, callTimeoutMs);
        if (reply.isValid() && reply.value().isValid())
            return Held{Mechanism::logind, 0, reply.value(), false};
    }
    return std::nullopt;
}

std::optional<LinuxPowerAssertions::Held> LinuxPowerAssertions::holdDisplay(const QString& name) {
    std::optional<quint32> cookie;
    if (DBusServices::isPresent(m_session, DBusServices::screenSaver)) {
        cookie = callForCookie(
            m_session, DBusServices::screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"),
            DBusServices::screenSaver, QStringLiteral("Inhibit"), {DBusServices::appName, name});
    }
    const bool suspended = setX11Suspended(true);
    if (cookie)
        return Held{Mechanism::screenSaver, *cookie, {}, suspended};
    if (suspended)
        return Held{Mechanism::x11Only, 0, {}, true};
    return std::nullopt;
}

quint32 LinuxPowerAssertions::gnomeSuspendFlags() {
    if (m_gnomeFlags)
        return *m_gnomeFlags;
    // Suspend inhibition only where it cannot block a suspend the user asks for; otherwise
    // the idle flag, which keeps the session from going idle at all.
    m_gnomeFlags = gnomeInhibitIdle;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        DBusServices::properties, QStringLiteral("Get"));
    get.setArguments(
        {QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("Version")});
    const QDBusReply<QDBusVariant> reply = m_system.call(get, QDBus::Block, callTimeoutMs);
    if (reply.isValid()) {
        const QString version = reply.value().variant().toString();
        bool ok = false;
        const int major =
            version.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('~'), 0, 0).toInt(&ok);
        if (ok && major > 0 && major < systemdBlocksManualSuspendFrom)
            m_gnomeFlags = gnomeInhibitSuspend;
    }
    return *m_gnomeFlags;
}

int LinuxPowerAssertions::releaseAssertion(quint32 id) {
    const auto it = m_held.find(id);
    if (it == m_held.end())
        return failure;
    const Held held = *it;
    m_held.erase(it);

    auto send = [](const QDBusConnection& bus, const QString& service, const QString& path,
                   const QString& interface, const QString& method, quint32 cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments({cookie});
        bus.call(call, QDBus::NoBlock);
    };
    switch (held.mechanism) {
    case Mechanism::logind:
        break; // the lock ends when its descriptor closes, with `held` below
    case Mechanism::powerManagement:
        send(m_session, DBusServices::powerManagement,
             QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
             QStringLiteral("org.freedesktop.PowerManagement.Inhibit"), QStringLiteral("UnInhibit"),
             held.cookie);
        break;
    case Mechanism::gnomeSession:
        send(m_session, DBusServices::gnomeSessionManager,
             QStringLiteral("/org/gnome/SessionManager"), DBusServices::gnomeSessionManager,
             QStringLiteral("Uninhibit"), held.cookie);
        break;
    case Mechanism::screenSaver:
        send(m_session, DBusServices::screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"),
             DBusServices::screenSaver, QStringLiteral("UnInhibit"), held.cookie);
        break;
    case Mechanism::x11Only:
        break;
    }
    if (held.x11Suspended)
        setX11Suspended(false);
    return 0;
}

int LinuxPowerAssertions::declareUserActivity(const QString&, int, quint32& id) {
    const struct {
        const QString& service;
        QString path;
    } savers[] = {
        {DBusServices::screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver")},
        {DBusServices::xfceScreenSaver, QStringLiteral("/org/xfce/ScreenSaver")},
    };
    bool reached = false;
    for (const auto& saver : savers) {
        if (!DBusServices::isPresent(m_session, saver.service))
            continue;
        m_session.call(QDBusMessage::createMethodCall(saver.service, saver.path, saver.service,
                                                      QStringLiteral("SimulateUserActivity")),
                       QDBus::NoBlock);
        reached = true;
    }
    if (Display* display = X11Connection::display()) {
        XResetScreenSaver(display);
        XFlush(display);
        reached = true;
    }
    // Nothing is held for an activity declaration; the id only marks that one was made.
    if (id == 0)
        id = m_nextId++;
    return reached ? 0 : failure;
}
