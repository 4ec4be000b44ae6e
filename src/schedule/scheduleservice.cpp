#include "scheduleservice.h"

#include "appsettings.h"
#include "clock.h"
#include "sessioncontroller.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {
// Far beyond any real date, and well inside what QDateTime and qint64 milliseconds can hold.
constexpr double maxEpochSeconds = 1e13;

QDateTime localMoment(double epochSeconds) {
    if (!std::isfinite(epochSeconds) || std::abs(epochSeconds) > maxEpochSeconds)
        return {};
    const auto msecs = static_cast<qint64>(std::floor(epochSeconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
}
} // namespace

ScheduleService::ScheduleService(AppSettings& settings, SessionController& session,
                                 const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_session(session)
    , m_clock(clock) {}

ScheduleService::~ScheduleService() = default;

void ScheduleService::start() {
    if (m_started)
        return;
    m_started = true;
    // Queued: each change is handled on a later turn of the event loop, once the assignment
    // that caused it is complete. The connection ends with this object.
    const auto changed = [this] { reconfigure(); };
    connect(&m_settings, &AppSettings::scheduleEnabledChanged, this, changed, Qt::QueuedConnection);
    connect(&m_settings, &AppSettings::scheduleRulesChanged, this, changed, Qt::QueuedConnection);
    // A subscriber is first handed each setting's current value.
    QMetaObject::invokeMethod(this, changed, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, changed, Qt::QueuedConnection);
}

bool ScheduleService::isWatching() const {
    if (!m_settings.scheduleEnabled())
        return false;
    const auto& rules = m_settings.scheduleRules();
    return std::any_of(rules.cbegin(), rules.cend(),
                       [](const ScheduleRule& rule) { return rule.isEnabled; });
}

void ScheduleService::reconfigure() {
    if (isWatching()) {
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            m_timer->setInterval(intervalMs);
            // Coarse: the system may group these wake-ups with others.
            m_timer->setTimerType(Qt::CoarseTimer);
            connect(m_timer.get(), &QTimer::timeout, this, &ScheduleService::evaluate);
            m_timer->start();
        }
        evaluate();
        return;
    }
    m_timer.reset();
    endOwnSession();
    m_wasInWindow = false;
}

bool ScheduleService::nowInWindow() const {
    // One reading of the clock for all rules, so that every rule is judged at the same moment.
    const auto at = ScheduleRule::wallTime(localMoment(m_clock.now()));
    if (!at)
        return false;
    const auto& rules = m_settings.scheduleRules();
    return std::any_of(rules.cbegin(), rules.cend(),
                       [&](const ScheduleRule& rule) { return rule.contains(*at); });
}

void ScheduleService::evaluate() {
    // Only while watching: a look from outside (say, on waking) must not act on a switched-off
    // schedule.
    if (!m_timer)
        return;
    if (!nowInWindow()) {
        endOwnSession();
        m_wasInWindow = false;
        return;
    }
    // Only the step from outside every window to inside one starts a session; a refused
    // start is not retried before the next entry.
    if (!m_wasInWindow && m_session.state().isInactive())
        m_session.start(Session::StartTrigger::schedule);
    m_wasInWindow = true;
}

void ScheduleService::endOwnSession() {
    if (m_wasInWindow && m_session.startedBySchedule())
        m_session.stop(Session::StopReason::scheduleEnded);
}
