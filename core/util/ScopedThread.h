// The owner of a worker thread: Stop (and the destructor) asks the thread to
// end and waits for it, so no thread outlives the object it works for. Never
// stop a thread while holding a lock the thread may be waiting for.
#pragma once

#include "util/ScopedHandle.h"

#include <windows.h>

#include <functional>

class ScopedThread {
public:
    // Runs on the new thread; it should return soon after the stop event (a
    // manual-reset event it may wait on) is set.
    using Body = std::function<void(HANDLE stopEvent)>;
    // Called by Stop after the stop event is set, for a thread that waits on
    // something else, such as a message loop that needs a WM_QUIT posted.
    using Wake = std::function<void(DWORD threadId)>;

    ScopedThread() = default;
    ~ScopedThread() { Stop(); }
    ScopedThread(const ScopedThread&) = delete;
    ScopedThread& operator=(const ScopedThread&) = delete;

    // Stops a thread still running, then starts body on a new one; false
    // when the thread cannot be created.
    bool Start(Body body, Wake wake = nullptr);
    // Sets the stop event, wakes the thread and waits until it has ended.
    // Nothing happens without a thread; a thread never stops itself. A window
    // thread whose worker may send to it answers sent messages while it waits.
    void Stop(bool answerSentMessages = false);

    bool running() const { return mThread.valid(); }
    DWORD threadId() const { return mThreadId; }

private:
    static DWORD WINAPI Run(void* self);

    Body mBody;
    Wake mWake;
    ScopedHandle mStopEvent;
    ScopedHandle mThread;
    DWORD mThreadId = 0;
};
