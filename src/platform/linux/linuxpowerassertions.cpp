#include "linuxpowerassertions.h"

#include "compositorinput.h"
#include "dbusservices.h"
#include "diagnostics.h"
#include "waylandidletime.h"
#include "x11connection.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {
// A desktop service that has not answered in this time counts as refusing.
constexpr int callTimeoutMs = 5000;
// Status for callers, where 0 means success.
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
    // The extension must be confirmed first, since the server may lack it.
    if (!XScreenSaverQueryExtension(display, &event, &error))
        return false;
    // The server counts suspensions per client: two calls with True need two with False before the
    // screen saver timer runs again. So each Held that records x11Suspended must be matched by
    // exactly one resume in letGo().
    XScreenSaverSuspend(display, suspended ? True : False);
    // Xlib buffers requests; without the flush this one could sit unsent until some later X call.
    XFlush(display);
    return true;
}
} // namespace

LinuxPowerAssertions::LinuxPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus,
                                           WaylandIdleTime* wayland, CompositorInput* input,
                                           QObject* parent)
    : QObject(parent)
    , m_session(std::move(sessionBus))
    , m_system(std::move(systemBus))
    , m_wayland(wayland)
    , m_input(input) {
    m_motionTimer.setInterval(defaultMotionPeriod);
    // A compositor that went away takes no more motion: the holds end quietly with it.
    connect(&m_motionTimer, &QTimer::timeout, this, [this] {
        if (!sendMotion())
            m_motionTimer.stop();
    });
    const auto watch = [this](const QDBusConnection& bus, const QStringList& names) {
        auto* watcher =
            new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        watcher->setWatchedServices(names);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                &LinuxPowerAssertions::retakeAll);
    };
    watch(m_session, {DBusServices::powerManagement, DBusServices::gnomeSessionManager,
                      DBusServices::screenSaver});
    watch(m_system, {DBusServices::login1});
}

LinuxPowerAssertions::~LinuxPowerAssertions() {
    // The keys are copied because releaseAssertion() erases from m_held while the loop runs.
    const QList<quint32> ids = m_held.keys();
    for (quint32 id : ids)
        releaseAssertion(id);
}

std::optional<LinuxPowerAssertions::Mechanism> LinuxPowerAssertions::mechanismOf(quint32 id) const {
    const auto it = m_held.constFind(id);
    return it == m_held.constEnd() ? std::nullopt : std::optional(it->held.mechanism);
}

void LinuxPowerAssertions::createAssertion(const QString& type, int level, const QString& name,
                                           Created done) {
    if (level != 255) {
        done(failure, 0);
        return;
    }
    hold(type, name, [this, type, name, done = std::move(done)](std::optional<Held> held) {
        if (!held) {
            done(failure, 0);
            return;
        }
        const quint32 id = m_nextId++;
        m_held.insert(id, Assertion{std::move(*held), type, name});
        followMotionHolds();
        done(0, id);
    });
}

// An unknown type gets none straight away, while the two known ones answer after at least one
// D-Bus reply.
void LinuxPowerAssertions::hold(const QString& type, const QString& name, Holding done) {
    if (type == systemType)
        holdSystem(name, std::move(done));
    else if (type == displayType)
        holdDisplay(name, std::move(done));
    else
        done(std::nullopt);
}

// A desktop service came, went or restarted: each assertion is taken again as if new, and
// the hold it replaces is let go once the new one is in place. An assertion released
// meanwhile, or retaken once more, lets the late answer go at once.
void LinuxPowerAssertions::retakeAll() {
    // The answers come through the event loop, so m_held does not change during this loop.
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        const quint32 id = it.key();
        // Example: a service vanishes and returns, raising the generation to 1 and then 2. The
        // answer that carries 1 finds 2 stored and its hold is handed back; only the answer that
        // carries 2 is kept.
        const quint64 generation = ++it->generation;
        hold(it->type, it->name, [this, id, generation](std::optional<Held> fresh) {
            // Looked up again by id, because an iterator from the loop may no longer be valid when
            // the answer arrives.
            const auto current = m_held.find(id);
            if (current == m_held.end() || current->generation != generation) {
                if (fresh)
                    letGo(*fresh);
                return;
            }
            if (!fresh)
                return; // nothing better now: keep what is left of the old hold
            // The new hold is taken before the old one ends, which leaves no gap. With X11 the
            // suspension count goes from 1 to 2 and back to 1.
            const Held old = std::exchange(current->held, std::move(*fresh));
            letGo(old);
        });
    }
}

void LinuxPowerAssertions::call(const QDBusConnection& bus, const QString& service,
                                const QString& path, const QString& interface,
                                const QString& method, const QVariantList& args,
                                Answered answered) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    // A service that is not running is skipped, never started for this.
    message.setAutoStartService(false);
    // The watcher is a child of this object, so destroying the object drops the pending answers
    // and no callback runs on a dead `this`.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusMessage reply = w->reply();
                // A reply without arguments counts as a refusal, since there would be no cookie or
                // descriptor to keep.
                if (w->isError() || reply.arguments().isEmpty())
                    answered(std::nullopt, QString());
                else
                    answered(reply.arguments().first(), reply.service());
            });
}

void LinuxPowerAssertions::holdSystem(const QString& name, Holding done) {
    call(
        m_session, DBusServices::powerManagement, powerManagementPath, powerManagementInterface,
        QStringLiteral("Inhibit"), {DBusServices::appName, name},
        [this, name, done = std::move(done)](std::optional<QVariant> cookie, const QString& giver) {
            // The test is whether a cookie came, not its value, so a cookie of 0 is a valid hold.
            // `giver` is kept for letGo(), which must address that same instance.
            if (cookie)
                done(Held{Mechanism::powerManagement, cookie->toUInt(), {}, false, giver});
            else
                holdThroughGnome(name, done);
        });
}

void LinuxPowerAssertions::holdThroughGnome(const QString& name, Holding done) {
    withGnomeSuspendFlags([this, name, done = std::move(done)](quint32 flags) {
        // Inhibit takes the application id, a window id (0 for none), the reason and the flags.
        // The flags must be known first, hence the call inside the callback.
        call(m_session, DBusServices::gnomeSessionManager, gnomeSessionPath,
             DBusServices::gnomeSessionManager, QStringLiteral("Inhibit"),
             {DBusServices::appId, quint32(0), name, flags},
             [this, name, done](std::optional<QVariant> cookie, const QString& giver) {
                 if (cookie)
                     done(Held{Mechanism::gnomeSession, cookie->toUInt(), {}, false, giver});
                 else
                     holdThroughLogind(name, done);
             });
    });
}

void LinuxPowerAssertions::holdThroughLogind(const QString& name, Holding done) {
    call(m_system, DBusServices::login1, DBusServices::login1Path, DBusServices::login1Manager,
         QStringLiteral("Inhibit"),
         {QStringLiteral("idle"), DBusServices::appName, name, QStringLiteral("block")},
         [done = std::move(done)](std::optional<QVariant> fd, const QString&) {
             // A missing reply, or one of another type, yields an invalid descriptor and so ends
             // the chain with none; no mechanism follows logind.
             const auto descriptor =
                 fd ? fd->value<QDBusUnixFileDescriptor>() : QDBusUnixFileDescriptor();
             // The lock lasts as long as a copy of the descriptor exists, so storing it in the
             // Held is what keeps it. There is no cookie and no giver to remember.
             if (descriptor.isValid())
                 done(Held{Mechanism::logind, 0, descriptor, false, {}});
             else
                 done(std::nullopt);
         });
}

void LinuxPowerAssertions::holdDisplay(const QString& name, Holding done) {
    call(m_session, DBusServices::screenSaver, screenSaverPath, DBusServices::screenSaver,
         QStringLiteral("Inhibit"), {DBusServices::appName, name},
         [this, done = std::move(done)](std::optional<QVariant> cookie, const QString& giver) {
             const bool suspended = setX11Suspended(true);
             if (cookie) {
                 done(Held{Mechanism::screenSaver, cookie->toUInt(), {}, suspended, giver});
             } else if (suspended) {
                 done(Held{Mechanism::x11Only, 0, {}, true, {}});
             } else if (sendMotion()) {
                 if (!m_saidZeroMotion) {
                     m_saidZeroMotion = true;
                     Diagnostics::log(
                         QStringLiteral("power: no screen saver holds the display here; sending "
                                        "the compositor zero-length pointer motion every %1 s "
                                        "instead")
                             .arg(double(m_motionTimer.interval()) / 1000.0));
                 }
                 done(Held{Mechanism::zeroMotion, 0, {}, false, {}});
             } else {
                 done(std::nullopt);
             }
         });
}

void LinuxPowerAssertions::followMotionHolds() {
    const bool needed = std::any_of(m_held.cbegin(), m_held.cend(), [](const Assertion& a) {
        return a.held.mechanism == Mechanism::zeroMotion;
    });
    if (!needed)
        m_motionTimer.stop();
    else if (!m_motionTimer.isActive())
        m_motionTimer.start();
}

bool LinuxPowerAssertions::sendMotion() {
    if (!m_input || !m_input->sendZeroMotion())
        return false;
    if (m_wayland)
        m_wayland->ownInputSent();
    return true;
}

// Suspend inhibition only where it cannot block a suspend the user asks for; otherwise the
// idle flag, which keeps the session from going idle at all. Asked of systemd once.
void LinuxPowerAssertions::withGnomeSuspendFlags(std::function<void(quint32)> then) {
    if (m_gnomeFlags) {
        // With the flags already known, `then` runs inside this call instead of after a reply.
        then(*m_gnomeFlags);
        return;
    }
    call(m_system, QStringLiteral("org.freedesktop.systemd1"),
         QStringLiteral("/org/freedesktop/systemd1"), DBusServices::properties,
         QStringLiteral("Get"),
         {QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("Version")},
         [this, then = std::move(then)](std::optional<QVariant> answer, const QString&) {
             // The idle flag is the fallback for an unanswered question or an unreadable version.
             quint32 flags = gnomeInhibitIdle;
             if (answer) {
                 const QString version = answer->value<QDBusVariant>().variant().toString();
                 bool ok = false;
                 // Keeps what stands before the first dot and tilde. "255.4" gives 255, which is
                 // below 257, so the suspend flag is used. "257~rc1" gives 257 and keeps the idle
                 // flag. Text such as "255-1" does not convert and keeps the idle flag too.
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
    // Done before the lookup, because an activity usually has no entry in m_held. Clearing it
    // stops a late answer from taking a display hold for an activity that is already released,
    // even though this call then returns failure.
    if (id == m_activityId)
        m_activityId = 0;
    const auto it = m_held.find(id);
    if (it == m_held.end())
        return failure;
    // Copied before the erase destroys the entry. For logind this copy keeps the descriptor open
    // until the function returns.
    const Held held = it->held;
    // With the entry gone, a retake still under way finds no id and hands its fresh hold back.
    m_held.erase(it);
    letGo(held);
    return 0;
}

void LinuxPowerAssertions::letGo(const Held& held) {
    // To the instance that gave the cookie: a restarted service may have handed the same
    // number to another program since.
    auto send = [&held](const QDBusConnection& bus, const QString& path, const QString& interface,
                        const QString& method) {
        QDBusMessage call = QDBusMessage::createMethodCall(held.giver, path, interface, method);
        call.setArguments({held.cookie});
        bus.call(call, QDBus::NoBlock);
    };
    switch (held.mechanism) {
    case Mechanism::logind:
        break; // the lock ends when its descriptor closes, with `held`
    case Mechanism::powerManagement:
        send(m_session, powerManagementPath, powerManagementInterface, QStringLiteral("UnInhibit"));
        break;
    case Mechanism::gnomeSession:
        send(m_session, gnomeSessionPath, DBusServices::gnomeSessionManager,
             QStringLiteral("Uninhibit"));
        break;
    case Mechanism::screenSaver:
        send(m_session, screenSaverPath, DBusServices::screenSaver, QStringLiteral("UnInhibit"));
        break;
    case Mechanism::x11Only:
    case Mechanism::zeroMotion:
        break;
    }
    if (held.x11Suspended)
        setX11Suspended(false);
    followMotionHolds();
}

int LinuxPowerAssertions::declareUserActivity(const QString& name, int, quint32& id) {
    if (id == 0)
        id = m_nextId++;
    m_activityId = id;
    bool reached = false;
    if (Display* display = X11Connection::display()) {
        XResetScreenSaver(display);
        XFlush(display);
        reached = true;
    }
    // On wlroots only input reaches the other idle clients; KWin takes the declaration.
    if (m_input && m_input->sendZeroMotion())
        reached = true;
    else if (m_wayland && m_wayland->simulateUserActivity())
        reached = true;
    if (!m_session.isConnected())
        return reached ? 0 : failure;

    // The screen savers on the bus, asked without looking who is there. Where nothing but
    // them could be told and none of them hears it (GNOME's answers NotSupported), the display
    // is held awake under the activity's id instead, until it is released.
    const struct {
        const QString& service;
        QString path;
    } savers[] = {
        {DBusServices::screenSaver, screenSaverPath},
        {DBusServices::xfceScreenSaver, QStringLiteral("/org/xfce/ScreenSaver")},
    };
    auto unheard = std::make_shared<QStringList>();
    for (const auto& saver : savers) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            saver.service, saver.path, saver.service, QStringLiteral("SimulateUserActivity"));
        message.setAutoStartService(false);
        auto* watcher =
            new QDBusPendingCallWatcher(m_session.asyncCall(message, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, unheard, id, name, reached,
                 asked = int(std::size(savers))](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (!w->isError() || reached) {
                        unheard->append(QString()); // heard, or told another way
                        return;
                    }
                    unheard->append(w->error().name());
                    if (unheard->size() == asked && !unheard->contains(QString()))
                        holdDisplayForActivity(id, name, *unheard);
                });
    }
    return 0;
}

void LinuxPowerAssertions::holdDisplayForActivity(quint32 id, const QString& name,
                                                  const QStringList& answers) {
    if (m_activityId != id || m_held.contains(id))
        return;
    if (!m_saidActivityUnheard) {
        m_saidActivityUnheard = true;
        Diagnostics::log(QStringLiteral("power: no screen saver hears declared user activity "
                                        "(%1); holding the display awake instead")
                             .arg(answers.join(QStringLiteral(", "))));
    }
    hold(displayType, name, [this, id, name](std::optional<Held> held) {
        if (!held)
            return;
        if (m_activityId != id || m_held.contains(id)) {
            letGo(*held);
            return;
        }
        m_held.insert(id, Assertion{std::move(*held), displayType, name});
        followMotionHolds();
    });
}
