#include "Clock.h"

#include <ctime>

namespace {
bool g_fixed = false;
int64_t g_fixedTime = 0;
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
