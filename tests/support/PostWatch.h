// What the thread of a window of this process takes from its queue for that
// window, seen through a hook on the thread from the watch's start: a test
// waits for what was posted to the window to be handled instead of sleeping.
// One watch at a time.
#pragma once

#include <windows.h>

#include <mutex>
#include <set>

class PostWatch {
public:
    explicit PostWatch(HWND window);
    ~PostWatch();
    PostWatch(const PostWatch&) = delete;
    PostWatch& operator=(const PostWatch&) = delete;

    // True once the thread has taken a message of that kind posted to the window.
    bool Taken(UINT message) const;
    // Posts a marker to the window and waits until the thread takes it: by
    // then it has taken everything posted to the window before. False when
    // it did not within the time.
    bool WaitForPostsTaken(DWORD milliseconds = 10000);

private:
    static LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM message);

    HWND mWindow;
    HHOOK mHook;
    mutable std::mutex mLock;
    std::set<UINT> mTaken;
};
