/*
 * Joins a Throttle, which decides when an update may run, to a window timer, which comes back for
 * a request made too soon. Request runs the update at once or sees that one timer is running, and
 * OnTimer later collects what waits.
 */
#include "common/ThrottledUpdate.h"

ThrottledUpdate::ThrottledUpdate(uint32_t intervalMs, UINT_PTR timerId, std::function<void()> update)
    : mThrottle(intervalMs), mTimerId(timerId), mUpdate(std::move(update))
{
}

void ThrottledUpdate::SetWindow(HWND window)
{
    // Must come before the change of mWindow: StopTimer kills the timer of the window stored
    // there.
    Cancel();
    mWindow = window;
}

void ThrottledUpdate::Request()
{
    if (mThrottle.Request()) {
        StopTimer();
        mUpdate();
    } else if (!mTimerRunning) {
        StartTimer();
    }
}

bool ThrottledUpdate::OnTimer(UINT_PTR timerId)
{
    if (timerId != mTimerId || !mTimerRunning)
        return false;
    // A window timer repeats until killed. Stopping it before the update also lets a request made
    // inside the update start a new one.
    StopTimer();
    if (mThrottle.TakeDue())
        mUpdate();
    else if (mThrottle.Waiting())
        StartTimer();  // woken a little early
    return true;
}

void ThrottledUpdate::Flush()
{
    Cancel();
    mUpdate();
}

void ThrottledUpdate::Cancel()
{
    StopTimer();
    mThrottle.Reset();
}

void ThrottledUpdate::StartTimer()
{
    if (mWindow == nullptr)
        return;
    // A timer of 0 ms would fire at once and find the request not yet due.
    const UINT wait = mThrottle.DueIn() > 0 ? mThrottle.DueIn() : 1;
    mTimerRunning = ::SetTimer(mWindow, mTimerId, wait, nullptr) != 0;
}

void ThrottledUpdate::StopTimer()
{
    if (mTimerRunning && ::IsWindow(mWindow))
        ::KillTimer(mWindow, mTimerId);
    mTimerRunning = false;
}
