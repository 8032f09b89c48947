// Holds back what the history cache's loader posts to its mailbox, a
// message-only window of the history window's thread, while that thread's
// other messages (paints and timers included) run: a test lets the loader's
// chats through a few at a time and looks at the window in between. The
// window's thread is the test's own.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>

class LoadPostGate {
public:
    // Runs this thread's waiting messages; the loader's stay at the gate, in
    // the order they came.
    void Pump();
    // Pumps until the condition holds; false when it still does not after the time.
    bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 10000);
    // Pumps until at least count posts wait.
    bool WaitHeld(size_t count, DWORD milliseconds = 10000);
    size_t Held() const { return mHeld.size(); }
    // Hands the first count waiting posts to their window, in order, and
    // nothing else; gives how many went.
    size_t Release(size_t count);
    // Hands the post held last to its window ahead of those held before it,
    // as another thread's post may come among the loader's; false when none waits.
    bool HandOnLatest();
    // Pumps, letting every post through as it comes, until the condition holds.
    bool ReleaseUntil(const std::function<bool()>& condition, DWORD milliseconds = 20000);

private:
    static bool IsLoaderPost(const MSG& message);

    std::deque<MSG> mHeld;
};
