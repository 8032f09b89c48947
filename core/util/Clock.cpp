/*
 * Supplies wall time and steady time, each from the system unless a scope object has put a fixed
 * value in the globals below. Each such object saves the earlier flag and value and restores them,
 * so nested ones must end in reverse order. The globals have no lock.
 */
#include "Clock.h"

#include <windows.h>

#include <ctime>

namespace {
bool g_fixed = false;
int64_t g_fixedTime = 0;
bool g_steadyFixed = false;
uint64_t g_fixedSteadyTime = 0;
}  // namespace

int64_t CurrentTime()
{
    return g_fixed ? g_fixedTime : static_cast<int64_t>(_time64(nullptr));
}

FixedClock::FixedClock(int64_t now) : mHadFixedTime(g_fixed), mPreviousTime(g_fixedTime)
{
    g_fixed = true;
    g_fixedTime = now;
}

FixedClock::~FixedClock()
{
    g_fixed = mHadFixedTime;
    g_fixedTime = mPreviousTime;
}

uint64_t SteadyMilliseconds()
{
    return g_steadyFixed ? g_fixedSteadyTime : GetTickCount64();
}

FixedSteadyClock::FixedSteadyClock(uint64_t now) : mHadFixedTime(g_steadyFixed), mPreviousTime(g_fixedSteadyTime)
{
    g_steadyFixed = true;
    g_fixedSteadyTime = now;
}

FixedSteadyClock::~FixedSteadyClock()
{
    g_steadyFixed = mHadFixedTime;
    g_fixedSteadyTime = mPreviousTime;
}

void FixedSteadyClock::Advance(uint64_t milliseconds) { g_fixedSteadyTime += milliseconds; }
