#pragma once

#include "powerassertionplatform.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

class CompositorInput;
class WaylandIdleTime;

// Keeps the computer awake through whatever the desktop offers, tried in this order at the
// moment of each request, the next when one is missing or refuses:
// - system awake: org.freedesktop.PowerManagement (KDE, XFCE), else GNOME's session manager,
//   else a logind "idle" lock (a file descriptor);
// - display awake: org.freedesktop.ScreenSaver, and in an X11 session also
//   XScreenSaverSuspend; else, on wlroots compositors (sway), a zero-length motion of the
//   virtual pointer at once and every 20 s while such a hold exists: there is no ScreenSaver
//   service there, the idle inhibitor counts only for a visible surface, and only input
//   resets the compositor's idle timeouts for every idle client;
// - user activity: SimulateUserActivity of the screen savers, in an X11 session
//   XResetScreenSaver, on wlroots compositors a zero-length motion of the virtual pointer
//   (their simulate_user_activity re-arms only the sender's own idle timeout), else the KDE
//   idle protocol's simulate_user_activity (KWin counts it as input on the seat); where none
//   of these hears it, display awake as above.
// Every D-Bus call is asynchronous; creations are answered when the desktop has answered.
// When one of these services starts, stops or restarts, every held assertion is taken again
// through the order above (a restarted service has forgotten its cookies) under the same id,
// and the old hold is let go; cookies are handed back to the very instance that gave them.
// Everything taken dies with the process: logind locks are file descriptors, D-Bus inhibitors
// are dropped with the connection, and the X server forgets a client's suspension. Only idle
// sleep is ever blocked: never a logind "sleep" lock in block mode, never a handle-* lock,
// never DPMS off; the motion timer dies with the process too.
class LinuxPowerAssertions final : public QObject, public PowerAssertionPlatform {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultMotionPeriod = std::chrono::seconds(20);

    // `wayland` and `input` may be null (no compositor connection of our own, or no input the
    // compositor takes from us).
    LinuxPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus,
                         WaylandIdleTime* wayland = nullptr, CompositorInput* input = nullptr,
                         QObject* parent = nullptr);
    ~LinuxPowerAssertions() override;

    void createAssertion(const QString& type, int level, const QString& name,
                         Created done) override;
    int releaseAssertion(quint32 id) override;
    int declareUserActivity(const QString& name, int type, quint32& id) override;

    // What holds an assertion, for diagnostics and tests.
    enum class Mechanism {
        logind,
        powerManagement,
        gnomeSession,
        screenSaver,
        x11Only,
        zeroMotion
    };
    std::optional<Mechanism> mechanismOf(quint32 id) const;
    // How often zeroMotion holds send their motion; shorter than any idle timeout people set.
    void setMotionPeriod(std::chrono::milliseconds period) { m_motionTimer.setInterval(period); }

private:
    struct Held {
        Mechanism mechanism;
        quint32 cookie = 0;
        QDBusUnixFileDescriptor fd;
        bool x11Suspended = false;
        QString giver; // the unique bus name that handed out the cookie
    };
    struct Assertion {
        Held held;
        QString type, name;
        quint64 generation = 0; // which retake is the latest
    };
    using Holding = std::function<void(std::optional<Held>)>;

    void hold(const QString& type, const QString& name, Holding done);
    void retakeAll();
    void letGo(const Held& held);

    void holdSystem(const QString& name, Holding done);
    void holdThroughGnome(const QString& name, Holding done);
    void holdThroughLogind(const QString& name, Holding done);
    void holdDisplay(const QString& name, Holding done);
    // Nothing heard the activity declared under `id` (`answers`: the errors): the display is
    // held under that id while it is still the live declaration.
    void holdDisplayForActivity(quint32 id, const QString& name, const QStringList& answers);
    // Runs the motion timer exactly while a zeroMotion hold exists.
    void followMotionHolds();
    // A zero motion for a display hold; false when the compositor takes none.
    bool sendMotion();
    void withGnomeSuspendFlags(std::function<void(quint32)> then);
    // Calls asynchronously; `answered` gets the reply's first argument and the unique name
    // of the replier, or none on any error.
    using Answered = std::function<void(std::optional<QVariant>, const QString& replier)>;
    void call(const QDBusConnection& bus, const QString& service, const QString& path,
              const QString& interface, const QString& method, const QVariantList& args,
              Answered answered);

    QDBusConnection m_session;
    QDBusConnection m_system;
    WaylandIdleTime* m_wayland;
    CompositorInput* m_input;
    QTimer m_motionTimer;
    bool m_saidZeroMotion = false;
    QHash<quint32, Assertion> m_held;
    quint32 m_nextId = 1;
    // The activity declaration not yet released, 0 when none.
    quint32 m_activityId = 0;
    bool m_saidActivityUnheard = false;
    std::optional<quint32> m_gnomeFlags;
};
