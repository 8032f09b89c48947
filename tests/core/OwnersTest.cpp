#include "util/ComApartment.h"
#include "util/ScopedHandle.h"
#include "util/ScopedThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace {

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent()
{
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// Runs body on a thread of its own and waits for it, so apartment tests start
// from a thread that is in no apartment.
void OnFreshThread(std::function<void()> body)
{
    ScopedThread thread;
    ASSERT_TRUE(thread.Start([&](HANDLE) { body(); }));
    thread.Stop();
}

}  // namespace

TEST(ScopedHandle, ClosesOnResetAndDestructionAndHandsOverOnMoveAndRelease)
{
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    {
        ScopedHandle owner(first);
        owner.Reset(second);
        EXPECT_FALSE(IsOpen(first));
        ScopedHandle moved(std::move(owner));
        EXPECT_FALSE(owner.valid());
        EXPECT_EQ(second, moved.get());
    }
    EXPECT_FALSE(IsOpen(second));

    HANDLE kept = NewEvent();
    {
        ScopedHandle owner(kept);
        EXPECT_EQ(kept, owner.Release());
    }
    EXPECT_TRUE(IsOpen(kept));
    CloseHandle(kept);

    // Neither empty value is closed or counted as a handle.
    EXPECT_FALSE(ScopedHandle(INVALID_HANDLE_VALUE).valid());
    EXPECT_FALSE(ScopedHandle().valid());
}

TEST(ScopedThread, StopSetsTheStopEventAndJoins)
{
    std::atomic<bool> ended{false};
    ScopedThread thread;
    ASSERT_TRUE(thread.Start([&](HANDLE stop) {
        WaitForSingleObject(stop, INFINITE);
        Sleep(50);  // a thread that takes a while to wind down is still waited for
        ended = true;
    }));
    EXPECT_TRUE(thread.running());
    thread.Stop();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(thread.running());
    thread.Stop();  // a second stop has nothing to do
}

TEST(ScopedThread, WakeReachesAThreadInAMessageLoopAndTheDestructorJoins)
{
    std::atomic<bool> ended{false};
    HANDLE ready = NewEvent();
    {
        ScopedThread thread;
        ASSERT_TRUE(thread.Start(
            [&](HANDLE) {
                MSG msg;
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here
                SetEvent(ready);
                while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                }
                ended = true;
            },
            [](DWORD threadId) { PostThreadMessageW(threadId, WM_QUIT, 0, 0); }));
        WaitForSingleObject(ready, INFINITE);
    }
    EXPECT_TRUE(ended);
    CloseHandle(ready);
}

TEST(ScopedThread, AnExceptionInTheBodyEndsOnlyTheThread)
{
    ScopedThread thread;
    ASSERT_TRUE(thread.Start([](HANDLE) { throw std::runtime_error(""); }));
    thread.Stop();
    EXPECT_FALSE(thread.running());
    // The owner can start again.
    std::atomic<bool> ran{false};
    ASSERT_TRUE(thread.Start([&](HANDLE) { ran = true; }));
    thread.Stop();
    EXPECT_TRUE(ran);
}

TEST(ComApartment, EntersAndLeavesTheApartmentAndKeepsAnotherKind)
{
    OnFreshThread([] {
        {
            ComApartment outer;
            EXPECT_EQ(S_OK, outer.result());
            ComApartment nested;
            EXPECT_EQ(S_FALSE, nested.result());
        }
        // Both memberships are left: the thread can join the other kind now.
        ComApartment multi(COINIT_MULTITHREADED);
        EXPECT_EQ(S_OK, multi.result());
    });
    OnFreshThread([] {
        ComApartment multi(COINIT_MULTITHREADED);
        {
            ComApartment single;
            EXPECT_EQ(RPC_E_CHANGED_MODE, single.result());
        }
        // The failed one did not take the thread out of its apartment.
        ComApartment again(COINIT_MULTITHREADED);
        EXPECT_EQ(S_FALSE, again.result());
    });
}

TEST(ScopedThread, StopCanAnswerWhatTheThreadSendsToTheWaitingThread)
{
    // A message-only window of this thread that the worker sends to as it ends.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    std::atomic<bool> answered{false};
    ScopedThread thread;
    ASSERT_TRUE(thread.Start([&](HANDLE stop) {
        WaitForSingleObject(stop, INFINITE);
        SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"sent while the owner waits"));
        answered = true;
    }));
    thread.Stop(true);
    EXPECT_TRUE(answered);
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, L"sent while the owner waits");
    DestroyWindow(window);
}
