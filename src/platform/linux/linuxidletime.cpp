/*
 * Finds out how long the user has been idle by walking a fixed list of sources and taking the
 * first that gives an answer. Queries and alarms share the list from sources(), which is built
 * anew on each call and holds null where the session rules a source out.
 */
#include "linuxidletime.h"

#include "diagnostics.h"

LinuxIdleTime::LinuxIdleTime(const DesktopSession& session, const QDBusConnection& sessionBus,
                             const QDBusConnection& systemBus, IdleTimeSource* wayland,
                             const Clock& monotonic, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_mutter(sessionBus, monotonic)
    , m_wayland(wayland)
    , m_logind(systemBus, monotonic) {}

// The position in the array is the priority, for queries and alarms alike. The Wayland entry can
// also be null because none was given.
std::array<std::pair<IdleTimeSource*, LinuxIdleTime::Backend>, 4> LinuxIdleTime::sources() {
    return {{
        {m_session.isX11() ? &m_x11 : nullptr, Backend::x11},
        {&m_mutter, Backend::mutter},
        {m_session.isWayland() ? m_wayland : nullptr, Backend::wayland},
        {&m_logind, Backend::logind},
    }};
}

std::optional<double> LinuxIdleTime::secondsSinceLastInput() {
    for (const auto& [source, backend] : sources()) {
        if (!source)
            continue;
        // The test is whether there is a value, not how large it is: an idle time of 0.0 is an
        // answer and ends the search.
        if (const auto idle = source->secondsSinceLastInput()) {
            m_lastBackend = backend;
            return idle;
        }
    }
    m_lastBackend = Backend::none;
    if (!m_loggedUnknown) {
        m_loggedUnknown = true;
        Diagnostics::log(QStringLiteral("idle time unknown: no source answers (session=%1); "
                                        "smart mode holds at once and nudging keeps its cadence")
                             .arg(m_session.name()));
    }
    return std::nullopt;
}

bool LinuxIdleTime::setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) {
    // The first source in the order of the queries that can raise it; the others let go of
    // any alarm they had. logind's hint comes after the desktop's own delay: no alarm there.
    bool taken = false;
    for (const auto& [source, backend] : sources()) {
        if (!source || backend == Backend::logind)
            continue;
        // Once one source has taken the alarm, or when `threshold` is none, the condition fails
        // before the call, so the remaining sources are cleared. A source that has just refused is
        // cleared too.
        if (!taken && threshold && source->setIdleAlarm(threshold, changed))
            taken = true;
        else
            source->setIdleAlarm(std::nullopt, {});
    }
    // Clearing the alarm counts as success even though no source took one.
    return taken || !threshold;
}
