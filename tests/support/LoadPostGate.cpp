#include "LoadPostGate.h"

#include "history/LoadMailbox.h"

namespace {

bool IsMessageOnlyWindow(HWND window)
{
    for (HWND found = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); found != nullptr;
         found = FindWindowExW(HWND_MESSAGE, found, nullptr, nullptr)) {
        if (found == window)
            return true;
    }
    return false;
}

}  // namespace

bool LoadPostGate::IsLoaderPost(const MSG& message)
{
    return (message.message == LoadMailbox::kChatReady || message.message == LoadMailbox::kLoadDone) &&
           IsMessageOnlyWindow(message.hwnd);
}

void LoadPostGate::Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsLoaderPost(message)) {
            mHeld.push_back(message);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool LoadPostGate::PumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        Pump();
        if (condition())
            return true;
        if (GetTickCount64() > end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool LoadPostGate::WaitHeld(size_t count, DWORD milliseconds)
{
    return PumpUntil([&] { return mHeld.size() >= count; }, milliseconds);
}

size_t LoadPostGate::Release(size_t count)
{
    size_t released = 0;
    for (; released < count && !mHeld.empty(); ++released) {
        const MSG message = mHeld.front();
        mHeld.pop_front();
        DispatchMessageW(&message);
    }
    return released;
}

bool LoadPostGate::HandOnLatest()
{
    if (mHeld.empty())
        return false;
    const MSG message = mHeld.back();
    mHeld.pop_back();
    DispatchMessageW(&message);
    return true;
}

bool LoadPostGate::ReleaseUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    return PumpUntil(
        [&] {
            Release(mHeld.size());
            return condition();
        },
        milliseconds);
}
