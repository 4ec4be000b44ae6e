// SessionController::tick() in each operating mode, over the test fakes, with an advancing clock
// so that every tick does its full work. No one observes the engine, as when no window is open.
#include "allocationcounter.h"
#include "enginefixture.h"

#include <QThread>
#include <benchmark/benchmark.h>
#include <string>

namespace {

struct TickCase {
    std::string name;
    OperatingMode::Value mode;
    double step = 1.0; // seconds the clock advances before each tick
    double idle = 0.0; // the user's idle time, in seconds
    qint64 interval = 30;
    bool onlyWhenIdle = true;
    // Untimed upkeep every this many ticks (0: none): the jiggler cases must stay (not) due, and
    // the restore timers of past nudges must fire before they pile up.
    int upkeepEvery = 0;
    bool expectNudges = false;
    bool expectEngaged = false;
};

// Long enough for the 50 ms pointer restores to become due.
constexpr unsigned long restoreWaitMs = 60;

void upkeep(EngineFixture& f, const TickCase& c) {
    if (c.expectNudges) {
        QThread::msleep(restoreWaitMs);
        QCoreApplication::processEvents();
        f.pointer.posts.clear(); // keeps its capacity
    } else {
        // Pausing and resuming schedules the next nudge a full interval ahead again.
        f.engine->togglePause();
        f.engine->togglePause();
    }
}

void benchTick(benchmark::State& state, const TickCase& c) {
    EngineFixture f;
    f.access.preflight = true;
    f.permissions->refresh();
    f.idle.idle = c.idle;
    f.settings->setMode(c.mode);
    f.settings->setIntervalSeconds(c.interval);
    f.settings->setOnlyWhenIdle(c.onlyWhenIdle);
    f.pointer.posts.reserve(2 * (c.upkeepEvery + 1));
    EngineFixture::settle();
    f.engine->start(Session::StartTrigger::manual);
    f.tickAfter(c.step); // the first tick settles smart mode and the first due time
    if (!f.engine->state().isActive()) {
        state.SkipWithError("the session did not start");
        return;
    }

    std::uint64_t untimed = 0;
    qsizetype moves = 0;
    int sinceUpkeep = 0;
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        f.clock.advance(c.step);
        f.engine->tick();
        if (c.upkeepEvery > 0 && ++sinceUpkeep == c.upkeepEvery) {
            const std::uint64_t upkeepStart = AllocationCounter::count();
            state.PauseTiming();
            moves += f.pointer.posts.size();
            upkeep(f, c);
            state.ResumeTiming();
            untimed += AllocationCounter::count() - upkeepStart;
            sinceUpkeep = 0;
        }
    }
    AllocationCounter::report(state, AllocationCounter::count() - before - untimed);

    moves += f.pointer.posts.size();
    QThread::msleep(restoreWaitMs);
    QCoreApplication::processEvents();
    if (!f.engine->state().isActive())
        state.SkipWithError("the session ended while ticking");
    else if ((moves > 0) != c.expectNudges)
        state.SkipWithError(c.expectNudges ? "no nudge was made" : "an unexpected nudge");
    else if (f.engine->smartEngaged() != c.expectEngaged)
        state.SkipWithError("smart mode is not in the expected state");
}

const TickCase cases[] = {
    {.name = "keepAwake", .mode = OperatingMode::keepAwake},
    {.name = "displayAwake", .mode = OperatingMode::displayAwake},
    {.name = "smart/engaged", .mode = OperatingMode::smart, .idle = 600, .expectEngaged = true},
    {.name = "smart/waiting", .mode = OperatingMode::smart, .idle = 10},
    {.name = "jiggler/notDue",
     .mode = OperatingMode::jiggler,
     .interval = 3600,
     .upkeepEvery = 1000},
    // Due at every tick: the user is away, so each tick nudges.
    {.name = "jiggler/due/nudge",
     .mode = OperatingMode::jiggler,
     .step = 5,
     .idle = 1e6,
     .interval = 5,
     .upkeepEvery = 20000,
     .expectNudges = true},
    // Due at every tick, but the user is typing: each tick moves the due time instead.
    {.name = "jiggler/due/userActive",
     .mode = OperatingMode::jiggler,
     .step = 5,
     .idle = 0,
     .interval = 5},
};

const bool registered = [] {
    for (const TickCase& c : cases)
        benchmark::RegisterBenchmark(("tick/" + c.name).c_str(), benchTick, c);
    return true;
}();

} // namespace
