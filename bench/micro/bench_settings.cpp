// Reading the settings: load() on a live model (reads every key and writes each back), and
// opening a model over a store on disk, as at start-up.
#include "allocationcounter.h"
#include "appsettings.h"
#include "tempstore.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Distinct rules, so that nothing is shared between them.
QList<ScheduleRule> makeRules(int count) {
    QList<ScheduleRule> rules;
    rules.reserve(count);
    for (int i = 0; i < count; ++i) {
        ScheduleRule rule = ScheduleRule::make();
        rule.startMinutes = i % 1440;
        rule.endMinutes = (i * 7 + 60) % 1440;
        rule.setWeekdays({1 + i % 7, 1 + (i + 3) % 7});
        rule.isEnabled = i % 5 != 0;
        rules.append(rule);
    }
    return rules;
}

// A store holding the defaults and `rules` schedule rules.
void fill(const TempStore& store, int rules) {
    auto settings = store.makeSettings();
    if (rules > 0)
        settings->setScheduleRules(makeRules(rules));
}

void benchLoad(benchmark::State& state, int rules) {
    TempStore store;
    fill(store, rules);
    auto settings = store.makeSettings();
    if (settings->scheduleRules().size() != rules) {
        state.SkipWithError("the rules did not survive the store");
        return;
    }
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        settings->load();
    AllocationCounter::report(state, AllocationCounter::count() - before);
}

void benchOpen(benchmark::State& state, int rules) {
    TempStore store;
    fill(store, rules);
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        auto settings = store.makeSettings();
        benchmark::DoNotOptimize(settings.get());
    }
    AllocationCounter::report(state, AllocationCounter::count() - before);
}

const bool registered = [] {
    for (int rules : {0, 1000}) {
        const std::string arg = rules == 0 ? "defaults" : std::to_string(rules) + "rules";
        benchmark::RegisterBenchmark(("settings/load/" + arg).c_str(), benchLoad, rules);
        benchmark::RegisterBenchmark(("settings/open/" + arg).c_str(), benchOpen, rules);
    }
    return true;
}();

} // namespace
