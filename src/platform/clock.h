#pragma once

// Where "now" comes from. Times are seconds as doubles, so that tests can set any moment and
// step through time without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

// Seconds since the Unix epoch: the moments the engine and the schedule reason about.
class SystemClock final : public Clock {
public:
    double now() const override;
    static SystemClock& instance();
};

// Seconds on CLOCK_MONOTONIC, which setting the wall clock does not move: for measuring spans,
// and the clock logind's ...Monotonic timestamps are read on.
class MonotonicClock final : public Clock {
public:
    double now() const override;
    static MonotonicClock& instance();
};
