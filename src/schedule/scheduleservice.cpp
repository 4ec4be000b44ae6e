#include "scheduleservice.h"

#include "appsettings.h"
#include "clock.h"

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

ScheduleService::ScheduleService(AppSettings& settings, SessionHolders& holders, const Clock& clock,
                                 QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_holders(holders)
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
            m_timer->setSingleShot(true);
            // Precise: it fires once, at a minute that matters.
            m_timer->setTimerType(Qt::PreciseTimer);
            connect(m_timer.get(), &QTimer::timeout, this, &ScheduleService::evaluate);
        }
        evaluate();
        return;
    }
    m_timer.reset();
    m_nextLookAt.reset();
    leaveWindow();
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
    armTimer();
    if (!nowInWindow()) {
        leaveWindow();
        return;
    }
    // Only the step from outside every window to inside one starts a session; a refused
    // start is not retried before the next entry.
    if (!m_holder)
        m_holder = m_holders.begin({SessionHolders::Kind::schedule, {}, std::nullopt});
}

void ScheduleService::armTimer() {
    const double now = m_clock.now();
    const double limit = now + maxWaitSeconds;
    const auto boundary = nextBoundary(m_settings.scheduleRules(), now);
    m_nextLookAt = boundary ? std::min(*boundary, limit) : limit;
    const double ms = std::ceil((*m_nextLookAt - now) * 1000.0);
    m_timer->start(static_cast<int>(std::clamp(ms, 0.0, maxWaitSeconds * 1000.0)));
}

std::optional<double> ScheduleService::nextBoundary(const QList<ScheduleRule>& rules, double now) {
    const QDateTime local = localMoment(now);
    if (!local.isValid())
        return std::nullopt;
    // A verdict reads the weekday and the minute of the day only: it can change at midnight
    // and at the minutes where an enabled rule starts or ends.
    QList<int> minutes{0};
    for (const ScheduleRule& rule : rules) {
        if (!rule.isEnabled)
            continue;
        for (qint64 m : {rule.startMinutes, rule.endMinutes}) {
            if (m > 0 && m < 24 * 60)
                minutes.append(int(m));
        }
    }
    std::optional<double> next;
    for (int day = 0; day <= 1; ++day) {
        const QDate date = local.date().addDays(day);
        for (int m : minutes) {
            const QDateTime at(date, QTime(m / 60, m % 60), Qt::LocalTime);
            if (!at.isValid())
                continue;
            const double seconds = static_cast<double>(at.toMSecsSinceEpoch()) / 1000.0;
            if (seconds > now && (!next || seconds < *next))
                next = seconds;
        }
    }
    return next;
}

void ScheduleService::leaveWindow() {
    if (m_holder)
        m_holders.end(*std::exchange(m_holder, std::nullopt));
}
