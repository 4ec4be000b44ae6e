/*
 * Tracks the user's idle time through two compositor watches instead of polling: a lasting one
 * that fires when idleness reaches a limit, and a one-shot one that fires at the next input. The
 * begin method requests the first and reads the current idle time to give the tracker its starting
 * state; onWatchFired then moves the tracker between idle and active, asking for the one-shot
 * watch when idleness sets in. Replies are tied to a generation that rises when tracking starts
 * and when the service leaves the bus, so older answers are ignored.
 */
#include "mutteridletime.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QList>

namespace {
constexpr int callTimeoutMs = 5000;
// Bounds the ids kept while a reply is due: a ninth pushes out the oldest.
constexpr qsizetype maxUnclaimedFired = 8;
} // namespace

MutterIdleTime::MutterIdleTime(const QDBusConnection& bus, const Clock& monotonic, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_clock(monotonic)
    , m_watcher(service, bus,
                QDBusServiceWatcher::WatchForRegistration |
                    QDBusServiceWatcher::WatchForUnregistration) {
    m_bus.connect(service, path, interface, QStringLiteral("WatchFired"), this,
                  SLOT(onWatchFired(uint)));
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &MutterIdleTime::begin);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        ++m_generation;
        m_tracker.forget();
        m_idleWatch.reset();
        m_activeWatch.reset();
        // The reply to a request still out is now stale and returns before it clears this flag.
        // Left set, it would keep addActiveWatch from ever asking again.
        m_addingActiveWatch = false;
        m_unclaimedFired.clear();
        m_alarm.update();
    });
    begin();
}

void MutterIdleTime::begin() {
    if (!m_bus.isConnected())
        return;
    const int generation = ++m_generation;
    auto ask = [this, generation](const QString& method, const QVariantList& args, auto handle) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(args);
        // Never start a compositor's service just to ask it the time.
        call.setAutoStartService(false);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, generation, handle](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (generation == m_generation && !w->isError())
                        handle(w->reply().arguments());
                });
    };
    ask(QStringLiteral("AddIdleWatch"), {QVariant::fromValue(idleWatchMs)},
        [this](const QVariantList& reply) {
            m_idleWatch = reply.value(0).toUInt();
            // The watch may have fired before its id was known; the kept id is then handled now,
            // as if it had just come.
            if (m_unclaimedFired.removeAll(*m_idleWatch) > 0)
                onWatchFired(*m_idleWatch);
        });
    ask(QStringLiteral("GetIdletime"), {}, [this](const QVariantList& reply) {
        // Milliseconds become seconds: a reply of 90000 gives 90.0, and if the threshold is no
        // higher, the idle spell is dated 90 seconds back and not from now.
        const double idle = double(reply.value(0).toULongLong()) / 1000.0;
        if (idle >= m_tracker.threshold()) {
            m_tracker.idleSince(m_clock.now() - idle);
            addActiveWatch();
        } else {
            m_tracker.resumed(m_clock.now());
        }
        trackerChanged();
    });
}

// A user-active watch fires once, at the next input, and is gone afterwards.
void MutterIdleTime::addActiveWatch() {
    // At most one active watch is held or requested, though the first reading and the idle watch
    // may both call this for the same idle spell.
    if (m_activeWatch || m_addingActiveWatch)
        return;
    m_addingActiveWatch = true;
    const int generation = m_generation;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                       QStringLiteral("AddUserActiveWatch"));
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (generation != m_generation)
                    return;
                m_addingActiveWatch = false;
                if (w->isError())
                    return;
                m_activeWatch = w->reply().arguments().value(0).toUInt();
                if (m_unclaimedFired.removeAll(*m_activeWatch) > 0)
                    onWatchFired(*m_activeWatch);
            });
}

void MutterIdleTime::onWatchFired(uint id) {
    if (m_idleWatch && id == *m_idleWatch) {
        m_tracker.idled(m_clock.now());
        addActiveWatch();
    } else if (m_activeWatch && id == *m_activeWatch) {
        // The id is spent once fired; without the reset, addActiveWatch would still see a watch
        // and not ask for the next one.
        m_activeWatch.reset();
        m_tracker.resumed(m_clock.now());
    } else {
        // The bus library can hand us a watch's signal before the reply that names the watch:
        // keep it until that reply comes, or the user's return would go unseen.
        if (!m_idleWatch || m_addingActiveWatch) {
            m_unclaimedFired.append(id);
            if (m_unclaimedFired.size() > maxUnclaimedFired)
                m_unclaimedFired.removeFirst();
        }
        return;
    }
    trackerChanged();
}

void MutterIdleTime::trackerChanged() {
    m_alarm.update();
    emit updated();
}

bool MutterIdleTime::setIdleAlarm(std::optional<double> threshold, std::function<void()> changed) {
    return m_alarm.set(threshold, std::move(changed));
}
