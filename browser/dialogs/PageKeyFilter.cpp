#include "dialogs/PageKeyFilter.h"

#include <cwchar>

namespace {

// The hook has no context of its own; it is this thread's, like the dialog.
thread_local PageKeyFilter* tActiveFilter = nullptr;

bool IsDialogWindow(HWND window)
{
    wchar_t className[8] = L"";
    return ::GetClassNameW(window, className, 8) != 0 && wcscmp(className, L"#32770") == 0;
}

bool IsPushButton(const MSG& message)
{
    const LRESULT code = ::SendMessageW(message.hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&message));
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

PageKeyFilter::PageKeyFilter(HWND dialog)
    : mDialog(dialog),
      mHook(::SetWindowsHookExW(WH_MSGFILTER, OnDialogMessage, nullptr, ::GetCurrentThreadId())),
      mOuter(tActiveFilter)
{
    tActiveFilter = this;
}

PageKeyFilter::~PageKeyFilter()
{
    tActiveFilter = mOuter;
    if (mHook != nullptr)
        ::UnhookWindowsHookEx(mHook);
}

// The dialog's loop offers every message here before IsDialogMessage turns
// a key into a command; a nonzero answer ends the message unseen.
LRESULT CALLBACK PageKeyFilter::OnDialogMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (code != MSGF_DIALOGBOX || tActiveFilter == nullptr || !tActiveFilter->IsKeyInsidePage(message))
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    // The dialog would tell the settings dialog of the press, not the page
    // that holds the button: the button is clicked itself, once the loop has
    // left this hook.
    if (message.wParam == VK_RETURN && IsPushButton(message))
        ::PostMessageW(message.hwnd, BM_CLICK, 0, 0);
    return TRUE;
}

bool PageKeyFilter::IsKeyInsidePage(const MSG& message) const
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE))
        return false;
    // By parents only: a dialog the page opens is owned by the settings
    // dialog but lies outside it, and keeps its keys.
    HWND window = message.hwnd;
    while (window != nullptr && ::GetAncestor(window, GA_PARENT) != mDialog)
        window = ::GetAncestor(window, GA_PARENT);
    return window != nullptr && window != message.hwnd && IsDialogWindow(window);
}
