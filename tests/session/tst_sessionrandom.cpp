#include "enginefixture.h"

#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <random>

using Trigger = Session::StartTrigger;
using StopReason = Session::StopReason;

namespace {
const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");

// Posted events only: the queued settings reactions and battery refreshes run, but not the
// engine's real one-second timer, so a run depends on the seed alone.
void settle() {
    QCoreApplication::sendPostedEvents();
}

// Which way the engine keeps time: ticking once a second for a watcher, waking only when
// something is due, or both as watchers come and go.
enum class Path { ticking, tickless, mixed };

// Drives one engine with random steps from one seed.
class RandomDriver {
public:
    RandomDriver(quint32 seed, Path path)
        : m_f(true, path == Path::ticking)
        , m_rng(seed)
        , m_path(path) {
        m_f.access.preflight = true;
        m_f.permissions->refresh();
        settle();
    }

    // One random step; returns what it did.
    QString step() {
        m_tickedWhileActive = false;
        if (m_path == Path::mixed && pick(12) == 0) {
            // A window opens or closes.
            if (m_f.watch.isWatching())
                m_f.watch.release();
            else
                m_f.watch = m_f.engine->watchSeconds();
            return m_f.watch.isWatching() ? QStringLiteral("watch") : QStringLiteral("unwatch");
        }
        const int kind = pick(100);
        if (kind < 40)
            return tick();
        if (kind < 48)
            return userAction();
        if (kind < 56)
            return systemEvent();
        if (kind < 62)
            return batteryChange();
        if (kind < 66) {
            // The desktop answers lock requests late, or at once.
            if (pick(2)) {
                m_f.power.answerCreates();
                return QStringLiteral("answers");
            }
            m_f.power.deferCreates = !m_f.power.deferCreates;
            return QStringLiteral("answers %1").arg(m_f.power.deferCreates ? "late" : "at once");
        }
        if (kind < 70) {
            // Now and then nothing can tell the idle time.
            const int idle = pick(440);
            m_f.idle.idle = idle < 400 ? std::optional<double>(idle) : std::nullopt;
            return QStringLiteral("idle %1").arg(idle < 400 ? QString::number(idle) : "unknown");
        }
        return settingsBurst();
    }

    // The rules that hold after every step; an empty text when they do.
    QString violation(double elapsedBefore) const {
        const SessionController& e = *m_f.engine;
        const auto state = e.state();
        const bool watched = e.secondsWatchers() > 0;
        if (e.hasTimer() != (watched && !state.isInactive()))
            return QStringLiteral("tick timer %1 in state %2, %3")
                .arg(e.hasTimer() ? "running" : "missing")
                .arg(int(state.kind))
                .arg(watched ? "watched" : "not watched");
        if (e.nextWakeUp() && (watched || !state.isActive()))
            return QStringLiteral("a wake-up is set in state %1, %2")
                .arg(int(state.kind))
                .arg(watched ? "watched" : "not watched");
        if (!watched && state.isActive() && e.sessionLimit() &&
            (!e.nextWakeUp() ||
             *e.nextWakeUp() > m_f.clock.mono + *e.sessionLimit() - e.activeElapsed() + 1e-6))
            return QStringLiteral("no wake-up by the limit");

        QStringList expected;
        if (state.isActive()) {
            switch (m_f.settings->mode()) {
            case OperatingMode::keepAwake:
                expected = {systemType};
                break;
            case OperatingMode::displayAwake:
                expected = {systemType, displayType};
                break;
            case OperatingMode::smart:
                if (e.smartEngaged())
                    expected = {systemType, displayType};
                break;
            case OperatingMode::jiggler:
                break;
            }
        }
        // Held or asked for and still wanted: exactly what the state needs. The desktop holds
        // nothing beyond that; what was released while pending goes back when it arrives.
        QStringList wanted;
        for (PowerAssertionService::Kind kind : PowerAssertionService::allKinds) {
            if (e.power().isHeld(kind) || e.power().isPending(kind))
                wanted << PowerAssertionService::typeName(kind);
        }
        QStringList held = m_f.power.heldTypeNames();
        held.sort();
        wanted.sort();
        expected.sort();
        const bool heldOnlyWanted = std::all_of(held.begin(), held.end(), [&](const QString& t) {
            return held.count(t) == 1 && expected.contains(t);
        });
        if (wanted != expected || !heldOnlyWanted)
            return QStringLiteral("wanted [%1], held [%2], expected [%3] in state %4 mode %5")
                .arg(wanted.join(u','), held.join(u','), expected.join(u','))
                .arg(int(state.kind))
                .arg(int(m_f.settings->mode()));

        const double grown = e.activeElapsed() - elapsedBefore;
        // On the ticking path only a tick adds time; without ticks, time spent is counted at
        // the next look (a wake-up, a pause, a watcher appearing).
        if (m_path == Path::ticking) {
            if (grown > 1e-9 && !m_tickedWhileActive)
                return QStringLiteral("active time grew by %1 without an active tick").arg(grown);
            if (grown > SessionController::maxTickStep + 1e-9)
                return QStringLiteral("active time grew by %1 in one tick").arg(grown);
        }
        // Awake time while active only: never more than the monotonic clock moved then.
        if (e.activeElapsed() > m_awakeActive + 1e-6)
            return QStringLiteral("active time %1 beyond the %2 s awake while active")
                .arg(e.activeElapsed())
                .arg(m_awakeActive);
        const double overshoot = m_path == Path::tickless ? 1e-6 : SessionController::maxTickStep;
        if (const auto limit = e.sessionLimit();
            limit && e.activeElapsed() > *limit + overshoot + 1e-9)
            return QStringLiteral("active time %1 beyond the limit %2")
                .arg(e.activeElapsed())
                .arg(*limit);
        return {};
    }

    double activeElapsed() const { return m_f.engine->activeElapsed(); }
    bool sessionExists() const { return !m_f.engine->state().isInactive(); }
    // A session began in the step: its active time starts from nothing.
    void sessionBegan() { m_awakeActive = 0; }

private:
    int pick(int n) { return int(m_rng() % quint32(n)); }

    QString tick() {
        // Mostly about a second; now and then a stall, a long sleep or the clock set back.
        double gap = 0.5 + pick(150) / 100.0;
        const int odd = pick(20);
        if (odd == 0)
            gap = 5 + pick(3600);
        else if (odd == 1)
            gap = -pick(60);
        m_tickedWhileActive = m_f.engine->state().isActive();
        if (odd == 2) {
            // The computer sleeps unannounced: the wall clock jumps, no awake time passes.
            const double slept = pick(7200);
            m_f.clock.sleep(slept);
            m_f.engine->secondsWatchers() > 0 ? m_f.engine->tick() : m_f.engine->wakeUp();
            settle();
            return QStringLiteral("slept %1").arg(slept);
        }
        if (m_tickedWhileActive)
            m_awakeActive += std::max(gap, 0.0);
        const bool ticking = m_f.engine->secondsWatchers() > 0;
        if (ticking)
            m_f.tickAfter(gap);
        else if (gap >= 0)
            m_f.live(gap);
        else
            m_f.clock.advance(gap);
        settle();
        return QStringLiteral("%1 %2").arg(ticking ? "tick" : "live").arg(gap);
    }

    QString userAction() {
        static const Trigger triggers[] = {Trigger::manual, Trigger::hotKey, Trigger::schedule,
                                           Trigger::launch};
        switch (pick(4)) {
        case 0: {
            const Trigger t = triggers[pick(4)];
            m_f.engine->toggle(t);
            settle();
            return QStringLiteral("toggle %1").arg(int(t));
        }
        case 1:
            m_f.engine->togglePause();
            settle();
            return QStringLiteral("togglePause");
        case 2:
            m_f.engine->start(triggers[pick(4)]);
            settle();
            return QStringLiteral("start");
        default:
            m_f.engine->stop(pick(2) ? StopReason::manual : StopReason::scheduleEnded);
            settle();
            return QStringLiteral("stop");
        }
    }

    QString systemEvent() {
        switch (pick(4)) {
        case 0:
            m_f.system->handleWillSleep();
            return QStringLiteral("willSleep");
        case 1:
            m_f.system->handleDidWake();
            return QStringLiteral("didWake");
        case 2:
            m_f.system->handleLock();
            return QStringLiteral("lock");
        default:
            m_f.system->handleUnlock();
            return QStringLiteral("unlock");
        }
    }

    QString batteryChange() {
        const bool onBattery = pick(2);
        const std::optional<int> percent = pick(10) == 0 ? std::nullopt : std::optional(pick(101));
        m_f.powerSource.setBattery(percent, onBattery);
        // As the platform delivers it: deferred, then the refresh.
        m_f.powerSource.changed();
        settle();
        return QStringLiteral("battery %1 %2")
            .arg(percent ? QString::number(*percent) : QStringLiteral("none"))
            .arg(onBattery ? "on battery" : "on mains");
    }

    // A few settings changed at once; their reactions run on the next turn.
    QString settingsBurst() {
        QStringList done;
        const int count = 1 + pick(3);
        AppSettings& s = *m_f.settings;
        for (int i = 0; i < count; ++i) {
            switch (pick(8)) {
            case 0: {
                const auto mode = OperatingMode::Value(pick(4));
                s.setMode(mode);
                done << QStringLiteral("mode=%1").arg(int(mode));
                break;
            }
            case 1:
                s.setIntervalSeconds(pick(130));
                done << QStringLiteral("interval=%1").arg(s.intervalSeconds());
                break;
            case 2:
                s.setSmartIdleThreshold(pick(400));
                done << QStringLiteral("smartIdle=%1").arg(s.smartIdleThreshold());
                break;
            case 3:
                s.setSessionPreset(SessionPreset::Value(pick(8)));
                done << QStringLiteral("preset=%1").arg(int(s.sessionPreset()));
                break;
            case 4:
                s.setCustomDurationMinutes(pick(30));
                done << QStringLiteral("custom=%1").arg(s.customDurationMinutes());
                break;
            case 5:
                s.setPauseOnBattery(pick(2));
                done << QStringLiteral("pauseOnBattery=%1").arg(s.pauseOnBattery());
                break;
            case 6:
                s.setStopOnLowBattery(pick(2));
                done << QStringLiteral("stopOnLow=%1").arg(s.stopOnLowBattery());
                break;
            default:
                s.setLowBatteryThreshold(pick(60));
                done << QStringLiteral("lowLevel=%1").arg(s.lowBatteryThreshold());
                break;
            }
        }
        settle();
        return done.join(u' ');
    }

    EngineFixture m_f;
    std::mt19937 m_rng;
    Path m_path;
    bool m_tickedWhileActive = false;
    // Awake time spent while active since the session began: what active time may reach.
    double m_awakeActive = 0;
};
} // namespace

class TestSessionRandom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings store syncs its file on every write; thousands of them on a disk make
        // the run wait on I/O. A memory-backed folder, where there is one, keeps it quick.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
    }
    void invariantsHold_data();
    void invariantsHold();
};

void TestSessionRandom::invariantsHold_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("path");
    const std::pair<Path, const char*> paths[] = {
        {Path::ticking, "ticking"}, {Path::tickless, "tickless"}, {Path::mixed, "mixed"}};
    // TOVANI_SEED replays one seed, for example a failing one printed below.
    bool ok = false;
    const quint32 replay = qEnvironmentVariable("TOVANI_SEED").toUInt(&ok);
    for (const auto& [path, name] : paths) {
        if (ok) {
            QTest::newRow(qPrintable(QStringLiteral("replay %1").arg(name))) << replay << int(path);
            continue;
        }
        for (quint32 seed : {20240611u, 7u, 987654321u})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(seed)))
                << seed << int(path);
    }
}

void TestSessionRandom::invariantsHold() {
    QFETCH(quint32, seed);
    QFETCH(int, path);
    // TOVANI_STEPS walks longer (make soak).
    const int steps = qEnvironmentVariableIntValue("TOVANI_STEPS") ?: 3000;
    RandomDriver driver(seed, Path(path));
    QStringList recent;
    for (int i = 0; i < steps; ++i) {
        const double before = driver.activeElapsed();
        const bool existed = driver.sessionExists();
        recent << driver.step();
        if (!existed && driver.sessionExists())
            driver.sessionBegan();
        if (recent.size() > 12)
            recent.removeFirst();
        const QString problem = driver.violation(before);
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nlast steps: %4\nreplay: "
                                            "TOVANI_SEED=%1")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(problem, recent.join(QStringLiteral(" | ")))));
    }
}

QTEST_GUILESS_MAIN(TestSessionRandom)
#include "tst_sessionrandom.moc"
