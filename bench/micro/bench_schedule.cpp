// Schedule evaluation: one rule's window test, and one look at the clock over 1, 100 and
// 10,000 rules of which none holds the moment, so that every rule is examined.
#include "allocationcounter.h"
#include "enginefixture.h"
#include "scheduleservice.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Every day, an hour that starts one hour after `now`: it never holds `now`.
ScheduleRule ruleMissing(const QDateTime& now) {
    const int minute = now.time().hour() * 60 + now.time().minute();
    ScheduleRule rule = ScheduleRule::make();
    rule.setWeekdays({1, 2, 3, 4, 5, 6, 7});
    rule.startMinutes = (minute + 60) % 1440;
    rule.endMinutes = (minute + 120) % 1440;
    return rule;
}

QDateTime localNow(const Clock& clock) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(clock.now() * 1000), Qt::LocalTime);
}

void benchContains(benchmark::State& state) {
    FakeClock clock;
    const QDateTime now = localNow(clock);
    const ScheduleRule rule = ruleMissing(now);
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        bool inside = rule.contains(now);
        benchmark::DoNotOptimize(inside);
    }
    AllocationCounter::report(state, AllocationCounter::count() - before);
}

void benchEvaluate(benchmark::State& state, int ruleCount) {
    EngineFixture f;
    const QList<ScheduleRule> rules(ruleCount, ruleMissing(localNow(f.clock)));
    f.settings->setScheduleRules(rules);
    f.settings->setScheduleEnabled(true);
    ScheduleService schedule(*f.settings, *f.holders, f.clock);
    // Evaluations only run while the schedule's timer exists.
    schedule.reconfigure();
    if (!schedule.hasTimer())
        state.SkipWithError("the schedule is not watching");

    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        schedule.evaluate();
    AllocationCounter::report(state, AllocationCounter::count() - before);
    if (schedule.wasInWindow() || !f.engine->state().isInactive())
        state.SkipWithError("a rule held the moment");
}

const bool registered = [] {
    benchmark::RegisterBenchmark("ScheduleRule.contains", benchContains);
    for (int rules : {1, 100, 10000})
        benchmark::RegisterBenchmark(("schedule/evaluate/" + std::to_string(rules)).c_str(),
                                     benchEvaluate, rules);
    return true;
}();

} // namespace
