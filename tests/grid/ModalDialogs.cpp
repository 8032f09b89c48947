/*
 * Lets a test answer a dialog that blocks its own thread: the constructor starts a helper thread
 * that looks every 20 ms for a visible dialog of the creating thread, hands the first one to the
 * answer and ends.
 */
#include "ModalDialogs.h"

namespace {

HWND FindDialogOf(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = L"";
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

ModalAnswer::ModalAnswer(std::function<void(HWND dialog)> answer)
    : mOwnerThread(GetCurrentThreadId()), mAnswer(std::move(answer)), mStop(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    mThread = std::thread([this] {
        while (WaitForSingleObject(mStop, 20) == WAIT_TIMEOUT) {
            if (HWND dialog = FindDialogOf(mOwnerThread)) {
                mShown = true;
                mAnswer(dialog);
                return;
            }
        }
    });
}

ModalAnswer::~ModalAnswer()
{
    shown();
    CloseHandle(mStop);
}

bool ModalAnswer::shown()
{
    // The event is manual-reset and stays set, so shown() can be called again, as the destructor
    // does; mShown is read only after the join.
    SetEvent(mStop);
    if (mThread.joinable())
        mThread.join();
    return mShown;
}
