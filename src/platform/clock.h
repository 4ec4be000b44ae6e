#pragma once

// Where "now" comes from. Times are seconds since the Unix epoch, as doubles, so that tests can
// set any moment and step through time without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
public:
    double now() const override;
    static SystemClock& instance();
};
