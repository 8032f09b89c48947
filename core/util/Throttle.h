// Lets an update that is asked for again and again run at most once per
// interval without losing the last request: a request that comes too soon
// waits, and its owner runs it once it is due (from a timer).
#pragma once

#include <cstdint>

class Throttle {
public:
    explicit Throttle(uint32_t intervalMs) : mInterval(intervalMs) {}

    // True when the update may run now, and it then counts as run; otherwise
    // the request waits.
    bool Request();
    // True when a waiting request is due, and it then counts as run.
    bool TakeDue();
    bool Waiting() const { return mWaiting; }
    // Milliseconds until the waiting request is due; 0 when it is due now.
    uint32_t DueIn() const;
    // The update ran for another reason: nothing waits, and the next request runs at once.
    void Reset();

private:
    bool Due() const;
    void MarkRun();

    uint32_t mInterval;
    bool mHasRun = false;
    uint64_t mLastRun = 0;
    bool mWaiting = false;
};
