/*
 * Keeps the last run's time and one waiting flag, so several early requests merge into one later
 * run.
 */
#include "util/Throttle.h"

#include "util/Clock.h"

bool Throttle::Due() const
{
    // With an interval of 500, a run at 1000 is due again from 1500.
    return !mHasRun || SteadyMilliseconds() - mLastRun >= mInterval;
}

void Throttle::MarkRun()
{
    mHasRun = true;
    mLastRun = SteadyMilliseconds();
    mWaiting = false;
}

bool Throttle::Request()
{
    if (Due()) {
        MarkRun();
        return true;
    }
    mWaiting = true;
    return false;
}

bool Throttle::TakeDue()
{
    if (!mWaiting || !Due())
        return false;
    MarkRun();
    return true;
}

uint32_t Throttle::DueIn() const
{
    if (Due())
        return 0;
    return static_cast<uint32_t>(mInterval - (SteadyMilliseconds() - mLastRun));
}

void Throttle::Reset()
{
    mHasRun = false;
    mWaiting = false;
}
