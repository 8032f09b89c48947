/*
 * A 50 ms timer looks for a visible dialog of this thread and hands it, once, to the step of the
 * active ModalAnswer. The timer belongs to no window, so the dialog's own message loop delivers it
 * while the test is still inside the call that opened the dialog. The callback finds its object
 * through g_active, so only one can be active at a time.
 */
#include "ModalAnswer.h"

#include "Screenshot.h"

namespace {

ModalAnswer* g_active = nullptr;

// The class name #32770 is the one Windows gives to dialog boxes. Returning FALSE stops the
// enumeration at the first match.
BOOL CALLBACK FindShownDialog(HWND hWnd, LPARAM found)
{
    wchar_t className[16] = L"";
    GetClassNameW(hWnd, className, 16);
    if (wcscmp(className, L"#32770") == 0 && IsWindowVisible(hWnd) && (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0) {
        *reinterpret_cast<HWND*>(found) = hWnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ModalAnswer::ModalAnswer(std::function<void(HWND dialog)> step) : mStep(std::move(step))
{
    g_active = this;
    mTimer = SetTimer(nullptr, 0, 50, OnTimer);
}

ModalAnswer::~ModalAnswer()
{
    KillTimer(nullptr, mTimer);
    g_active = nullptr;
}

void CALLBACK ModalAnswer::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
    if (g_active == nullptr || g_active->mSeen || dialog == nullptr)
        return;
    // Set before the step runs, so a timer tick during the step cannot start it again.
    g_active->mSeen = true;
    g_active->mStep(dialog);
}

std::wstring ModalAnswer::ControlText(HWND dialog, int id)
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

void ModalAnswer::KeepScreenshot(HWND dialog, const std::wstring& name)
{
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveWindowScreenshot(dialog, ScreenshotPath(name));
}
