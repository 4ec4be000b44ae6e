/*
 * Reads the wall clock and the monotonic clock as fractional seconds; each has one shared
 * instance, created on first use. 2 s and 500000000 ns read as 2.5.
 */
#include "clock.h"

#include <chrono>
#include <time.h>

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

double MonotonicClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

MonotonicClock& MonotonicClock::instance() {
    static MonotonicClock clock;
    return clock;
}
