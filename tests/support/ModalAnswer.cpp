#include "ModalAnswer.h"

#include "Screenshot.h"

#include <algorithm>

namespace {

// The answers waiting on this thread; a timer finds its own among them.
thread_local std::vector<ModalAnswer*> t_answers;

}  // namespace

bool ModalWindow::Matches(HWND window) const
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (wcscmp(name, className) != 0 || !IsWindowVisible(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        return false;
    if (caption == nullptr)
        return true;
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return wcscmp(text, caption) == 0;
}

std::vector<HWND> ModalWindow::ShownBy(DWORD threadId) const
{
    struct Search {
        const ModalWindow* wanted;
        std::vector<HWND> found;
    } search{this, {}};
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (search->wanted->Matches(window))
                search->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ModalAnswer::ModalAnswer(std::function<void(HWND window)> step, ModalWindow awaited, std::function<bool()> ready)
    : mStep(std::move(step)), mAwaited(awaited), mReady(std::move(ready))
{
    for (HWND shown : mAwaited.ShownBy(GetCurrentThreadId()))
        mShownBefore.insert(shown);
    t_answers.push_back(this);
    mTimer = SetTimer(nullptr, 0, 50, OnTimer);
}

ModalAnswer::~ModalAnswer()
{
    KillTimer(nullptr, mTimer);
    t_answers.erase(std::find(t_answers.begin(), t_answers.end(), this));
}

void CALLBACK ModalAnswer::OnTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (ModalAnswer* answer : t_answers)
        if (answer->mTimer == timer) {
            answer->Look();
            return;
        }
}

void ModalAnswer::Look()
{
    if (mSeen)
        return;
    for (HWND window : mAwaited.ShownBy(GetCurrentThreadId()))
        if (mShownBefore.count(window) == 0) {
            if (mReady && !mReady())
                return;
            // Set first: the step may run a modal loop of its own, where the timer comes again.
            mSeen = true;
            mStep(window);
            return;
        }
}

std::wstring ModalAnswer::ControlText(HWND dialog, int id)
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

void ModalAnswer::KeepScreenshot(HWND window, const std::wstring& name)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveWindowScreenshot(window, ScreenshotPath(name));
}

HMENU ModalAnswer::MenuOf(HWND menuWindow)
{
    return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
}

void ModalAnswer::PressKeys(HWND menuWindow, const std::vector<WPARAM>& keys)
{
    for (WPARAM key : keys)
        PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
}
