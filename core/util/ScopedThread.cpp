/*
 * Runs a body on a worker thread and ends it with a stop event plus an optional wake call; Start
 * and Stop are the owner's side, Run is the thread's own entry.
 */
#include "util/ScopedThread.h"

#include "util/Logging.h"

#include <exception>

bool ScopedThread::Start(Body body, Wake wake)
{
    // A running thread still uses mBody and the event, so it has to end before the lines below
    // replace them.
    Stop();
    mBody = std::move(body);
    mWake = std::move(wake);
    mStopEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!mStopEvent)
        return false;
    mThread.Reset(CreateThread(nullptr, 0, &ScopedThread::Run, this, 0, &mThreadId));
    if (!mThread) {
        mThreadId = 0;
        return false;
    }
    return true;
}

void ScopedThread::Stop(bool answerSentMessages)
{
    if (!mThread || mThreadId == GetCurrentThreadId())
        return;
    // The event is set before the wake call, so a thread that wakes up already finds it set.
    SetEvent(mStopEvent.get());
    if (mWake)
        mWake(mThreadId);
    HANDLE thread = mThread.get();
    if (answerSentMessages) {
        // Peeking answers the messages sent to this thread; posted ones wait.
        MSG msg;
        // With one handle, WAIT_OBJECT_0 + 1 means a sent message arrived; the thread's end
        // returns WAIT_OBJECT_0 and leaves the loop.
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    } else {
        WaitForSingleObject(thread, INFINITE);
    }
    mThread.Reset();
    mThreadId = 0;
}

DWORD WINAPI ScopedThread::Run(void* self)
{
    auto* owner = static_cast<ScopedThread*>(self);
    // An exception must not end the process from a worker thread.
    try {
        owner->mBody(owner->mStopEvent.get());
    } catch (const std::exception& error) {
        LogException(error);
    } catch (...) {
        LogPrintf("Error");
    }
    return 0;
}
