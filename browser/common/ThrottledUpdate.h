// An update of what a window shows, run at most once per interval: a request
// that comes too soon is run by a timer of the window once the interval has
// passed, so the last change always shows. The window's thread only.
#pragma once

#include "util/Throttle.h"

#include <windows.h>

#include <cstdint>
#include <functional>

class ThrottledUpdate {
public:
    ThrottledUpdate(uint32_t intervalMs, UINT_PTR timerId, std::function<void()> update);
    ~ThrottledUpdate() { StopTimer(); }
    ThrottledUpdate(const ThrottledUpdate&) = delete;
    ThrottledUpdate& operator=(const ThrottledUpdate&) = delete;

    // The window whose WM_TIMER comes to OnTimer; none drops waiting requests.
    void SetWindow(HWND window);
    void Request();
    // From the window's WM_TIMER: false for another timer.
    bool OnTimer(UINT_PTR timerId);
    // Runs the update now, whatever waits; the next request runs at once.
    void Flush();
    // Drops a waiting request; the next request runs at once.
    void Cancel();

private:
    void StartTimer();
    void StopTimer();

    Throttle mThrottle;
    UINT_PTR mTimerId;
    std::function<void()> mUpdate;
    HWND mWindow = nullptr;
    bool mTimerRunning = false;
};
