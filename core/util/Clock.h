// "Now" as seconds since 1970. Date groups and day counts read it here so
// that a test can fix the day they are computed for. Intervals are measured
// on a steady clock of milliseconds that a test can fix and move on.
#pragma once

#include <cstdint>

int64_t CurrentTime();
uint64_t SteadyMilliseconds();

// Fixes CurrentTime for its lifetime.
class FixedClock {
public:
    explicit FixedClock(int64_t now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    bool mHadFixedTime;
    int64_t mPreviousTime;
};

// Fixes SteadyMilliseconds for its lifetime; Advance moves it on.
class FixedSteadyClock {
public:
    explicit FixedSteadyClock(uint64_t now);
    ~FixedSteadyClock();
    FixedSteadyClock(const FixedSteadyClock&) = delete;
    FixedSteadyClock& operator=(const FixedSteadyClock&) = delete;
    void Advance(uint64_t milliseconds);

private:
    bool mHadFixedTime;
    uint64_t mPreviousTime;
};
