#include "linuxpowerassertions.h"

#include "dbusservices.h"
#include "waylandidletime.h"
#include "x11connection.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {
// A desktop service that has not answered in this time counts as refusing.
constexpr int callTimeoutMs = 5000;
constexpr int failure = 1;

const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");
const QString powerManagementPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString powerManagementInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
const QString gnomeSessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// GNOME session manager inhibit flags.
constexpr quint32 gnomeInhibitSuspend = 4;
constexpr quint32 gnomeInhibitIdle = 8;
// From this systemd version on, logind lets a "block" suspend lock stop suspend chosen by the
// user too, and gnome-session forwards its suspend flag as such a lock.
constexpr int systemdBlocksManualSuspendFrom = 257;

// Only in an X11 session is there a shared X connection.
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

LinuxPowerAssertions::LinuxPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus,
                                           WaylandIdleTime* wayland, QObject* parent)
    : QObject(parent)
    , m_session(std::move(sessionBus))
    , m_system(std::move(systemBus))
    , m_wayland(wayland) {}

LinuxPowerAssertions::~LinuxPowerAssertions() {
    const QList<quint32> ids = m_held.keys();
    for (quint32 id : ids)
        releaseAssertion(id);
}

std::optional<LinuxPowerAssertions::Mechanism> LinuxPowerAssertions::mechanismOf(quint32 id) const {
    const auto it = m_held.constFind(id);
    return it == m_held.constEnd() ? std::nullopt : std::optional(it->mechanism);
}

quint32 LinuxPowerAssertions::keep(Held held) {
    const quint32 id = m_nextId++;
    m_held.insert(id, std::move(held));
    return id;
}

void LinuxPowerAssertions::createAssertion(const QString& type, int level, const QString& name,
                                           Created done) {
    auto answer = [this, done = std::move(done)](std::optional<Held> held) {
        if (held)
            done(0, keep(std::move(*held)));
        else
            done(failure, 0);
    };
    if (level != 255)
        answer(std::nullopt);
    else if (type == systemType)
        holdSystem(name, std::move(answer));
    else if (type == displayType)
        holdDisplay(name, std::move(answer));
    else
        answer(std::nullopt);
}

void LinuxPowerAssertions::call(const QDBusConnection& bus, const QString& service,
                                const QString& path, const QString& interface,
                                const QString& method, const QVariantList& args,
                                std::function<void(std::optional<QVariant>)> answered) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    // A service that is not running is skipped, never started for this.
    message.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusMessage reply = w->reply();
                if (w->isError() || reply.arguments().isEmpty())
                    answered(std::nullopt);
                else
                    answered(reply.arguments().first());
            });
}

void LinuxPowerAssertions::holdSystem(const QString& name, Holding done) {
    call(m_session, DBusServices::powerManagement, powerManagementPath, powerManagementInterface,
         QStringLiteral("Inhibit"), {DBusServices::appName, name},
         [this, name, done = std::move(done)](std::optional<QVariant> cookie) {
             if (cookie)
                 done(Held{Mechanism::powerManagement, cookie->toUInt(), {}, false});
             else
                 holdThroughGnome(name, done);
         });
}

void LinuxPowerAssertions::holdThroughGnome(const QString& name, Holding done) {
    withGnomeSuspendFlags([this, name, done = std::move(done)](quint32 flags) {
        call(m_session, DBusServices::gnomeSessionManager, gnomeSessionPath,
             DBusServices::gnomeSessionManager, QStringLiteral("Inhibit"),
             {DBusServices::appId, quint32(0), name, flags},
             [this, name, done](std::optional<QVariant> cookie) {
                 if (cookie)
                     done(Held{Mechanism::gnomeSession, cookie->toUInt(), {}, false});
                 else
                     holdThroughLogind(name, done);
             });
    });
}

void LinuxPowerAssertions::holdThroughLogind(const QString& name, Holding done) {
    call(m_system, DBusServices::login1, DBusServices::login1Path, DBusServices::login1Manager,
         QStringLiteral("Inhibit"),
         {QStringLiteral("idle"), DBusServices::appName, name, QStringLiteral("block")},
         [done = std::move(done)](std::optional<QVariant> fd) {
             const auto descriptor =
                 fd ? fd->value<QDBusUnixFileDescriptor>() : QDBusUnixFileDescriptor();
             if (descriptor.isValid())
                 done(Held{Mechanism::logind, 0, descriptor, false});
             else
                 done(std::nullopt);
         });
}

void LinuxPowerAssertions::holdDisplay(const QString& name, Holding done) {
    call(m_session, DBusServices::screenSaver, screenSaverPath, DBusServices::screenSaver,
         QStringLiteral("Inhibit"), {DBusServices::appName, name},
         [done = std::move(done)](std::optional<QVariant> cookie) {
             const bool suspended = setX11Suspended(true);
             if (cookie)
                 done(Held{Mechanism::screenSaver, cookie->toUInt(), {}, suspended});
             else if (suspended)
                 done(Held{Mechanism::x11Only, 0, {}, true});
             else
                 done(std::nullopt);
         });
}

// Suspend inhibition only where it cannot block a suspend the user asks for; otherwise the
// idle flag, which keeps the session from going idle at all. Asked of systemd once.
void LinuxPowerAssertions::withGnomeSuspendFlags(std::function<void(quint32)> then) {
    if (m_gnomeFlags) {
        then(*m_gnomeFlags);
        return;
    }
    call(m_system, QStringLiteral("org.freedesktop.systemd1"),
         QStringLiteral("/org/freedesktop/systemd1"), DBusServices::properties,
         QStringLiteral("Get"),
         {QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("Version")},
         [this, then = std::move(then)](std::optional<QVariant> answer) {
             quint32 flags = gnomeInhibitIdle;
             if (answer) {
                 const QString version = answer->value<QDBusVariant>().variant().toString();
                 bool ok = false;
                 const int major = version.section(QLatin1Char('.'), 0, 0)
                                       .section(QLatin1Char('~'), 0, 0)
                                       .toInt(&ok);
                 if (ok && major > 0 && major < systemdBlocksManualSuspendFrom)
                     flags = gnomeInhibitSuspend;
             }
             m_gnomeFlags = flags;
             then(flags);
         });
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
        send(m_session, DBusServices::powerManagement, powerManagementPath,
             powerManagementInterface, QStringLiteral("UnInhibit"), held.cookie);
        break;
    case Mechanism::gnomeSession:
        send(m_session, DBusServices::gnomeSessionManager, gnomeSessionPath,
             DBusServices::gnomeSessionManager, QStringLiteral("Uninhibit"), held.cookie);
        break;
    case Mechanism::screenSaver:
        send(m_session, DBusServices::screenSaver, screenSaverPath, DBusServices::screenSaver,
             QStringLiteral("UnInhibit"), held.cookie);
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
        {DBusServices::screenSaver, screenSaverPath},
        {DBusServices::xfceScreenSaver, QStringLiteral("/org/xfce/ScreenSaver")},
    };
    // Sent without asking who is there: a missing saver's error answer is simply dropped.
    for (const auto& saver : savers) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            saver.service, saver.path, saver.service, QStringLiteral("SimulateUserActivity"));
        message.setAutoStartService(false);
        m_session.call(message, QDBus::NoBlock);
    }
    bool reached = m_session.isConnected();
    if (Display* display = X11Connection::display()) {
        XResetScreenSaver(display);
        XFlush(display);
        reached = true;
    }
    if (m_wayland && m_wayland->simulateUserActivity())
        reached = true;
    // Nothing is held for an activity declaration; the id only marks that one was made.
    if (id == 0)
        id = m_nextId++;
    return reached ? 0 : failure;
}
