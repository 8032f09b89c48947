#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The answers waiting on this thread; a timer finds its own among them.
thread_local std::vector<ModalAnswer*> t_answers;

}  // namespace

bool ModalWindow::Matches(HWND shown) const
{
    if (window != nullptr)
        return shown == window && IsWindowVisible(shown);
    wchar_t name[64] = L"";
    GetClassNameW(shown, name, 64);
    if (wcscmp(name, className) != 0 || !IsWindowVisible(shown) || (GetWindowLongW(shown, GWL_STYLE) & WS_CHILD))
        return false;
    if (caption == nullptr)
        return true;
    wchar_t text[256] = L"";
    GetWindowTextW(shown, text, 256);
    return wcscmp(text, caption) == 0;
}

std::vector<HWND> ModalWindow::ShownBy(DWORD threadId) const
{
    if (window != nullptr)
        return Matches(window) ? std::vector<HWND>{window} : std::vector<HWND>{};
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
    if (mAwaited.window == nullptr)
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
    // Looked for first: a step may make or end answers of its own.
    const auto answer = std::find_if(t_answers.begin(), t_answers.end(),
                                     [timer](const ModalAnswer* answer) { return answer->mTimer == timer; });
    if (answer != t_answers.end())
        (*answer)->Look();
}

void ModalAnswer::Look()
{
    if (mSeen)
        return;
    for (HWND window : mAwaited.ShownBy(GetCurrentThreadId()))
        if (mShownBefore.count(window) == 0) {
            if (!ReadyOrTooLate())
                return;
            // Set first: the step may run a modal loop of its own, where the timer comes again.
            mSeen = true;
            mStep(window);
            return;
        }
}

bool ModalAnswer::ReadyOrTooLate()
{
    if (!mReady || mReady())
        return true;
    const ULONGLONG now = GetTickCount64();
    if (mWaitingSince == 0)
        mWaitingSince = now;
    if (now - mWaitingSince < kReadyCap)
        return false;
    ADD_FAILURE() << "the window was answered without its condition, which still did not hold after "
                  << kReadyCap / 1000 << " s";
    return true;
}

std::wstring ModalAnswer::ControlText(HWND dialog, int id)
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

HMENU ModalAnswer::MenuOf(HWND menuWindow)
{
    return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
}
