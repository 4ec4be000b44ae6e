// The two time texts, written for every countdown and caption a window shows.
#include "allocationcounter.h"
#include "timeformat.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The formatter is a template argument, so one body serves both texts. Building and destroying the
// returned string are part of each timed iteration.
template <QString (*format)(double)> void benchFormat(benchmark::State& state, double seconds) {
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        QString text = format(seconds);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(text);
    }
    AllocationCounter::report(state, AllocationCounter::count() - before);
}

// Initialising this constant registers the benchmarks, so they are known before main() runs them.
const bool registered = [] {
    for (double seconds : {45.0, 3661.0, 90000.0}) {
        // The cast drops the decimals from the name: 3661.0 gives "TimeFormat.clock/3661".
        const std::string arg = std::to_string(static_cast<long long>(seconds));
        benchmark::RegisterBenchmark(("TimeFormat.duration/" + arg).c_str(),
                                     benchFormat<TimeFormat::duration>, seconds);
        benchmark::RegisterBenchmark(("TimeFormat.clock/" + arg).c_str(),
                                     benchFormat<TimeFormat::clock>, seconds);
    }
    return true;
}();

} // namespace
