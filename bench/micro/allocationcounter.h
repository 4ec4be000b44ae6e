#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

// Counts heap allocations made by this process. The benchmark binary replaces malloc and its
// relatives, so that Qt's containers (which allocate with malloc) are counted as well as
// operator new (which allocates through malloc).
namespace AllocationCounter {

std::uint64_t count();

// Reports allocations per iteration as the counter "allocs_per_iter".
void report(benchmark::State& state, std::uint64_t allocations);

} // namespace AllocationCounter
