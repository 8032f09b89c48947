// "Now" as seconds since 1970. Date groups and day counts read it here so
// that a test can fix the day they are computed for.
#pragma once

#include <cstdint>

int64_t CurrentTime();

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
