#include "PostWatch.h"

#include "WindowWaits.h"

#include <atomic>

namespace {

std::atomic<PostWatch*> g_watch{nullptr};

const UINT kMarker = RegisterWindowMessageW(L"ConvologTestPostsTaken");

}  // namespace

PostWatch::PostWatch(HWND window)
    : mWindow(window)
{
    g_watch = this;
    mHook = SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, GetWindowThreadProcessId(window, nullptr));
}

PostWatch::~PostWatch()
{
    if (mHook != nullptr)
        UnhookWindowsHookEx(mHook);
    g_watch = nullptr;
}

LRESULT CALLBACK PostWatch::OnGetMessage(int code, WPARAM removal, LPARAM message)
{
    const MSG* taken = reinterpret_cast<const MSG*>(message);
    PostWatch* watch = g_watch;
    if (code == HC_ACTION && removal == PM_REMOVE && watch != nullptr && taken->hwnd == watch->mWindow) {
        std::lock_guard<std::mutex> lock(watch->mLock);
        watch->mTaken.insert(taken->message);
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

bool PostWatch::Taken(UINT message) const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mTaken.count(message) != 0;
}

bool PostWatch::WaitForPostsTaken(DWORD milliseconds)
{
    return mHook != nullptr && PostMessageW(mWindow, kMarker, 0, 0) &&
           WaitFor([this] { return Taken(kMarker); }, milliseconds);
}
