// Enter and Escape pressed inside a page of the settings dialog reach the
// dialog's own IDOK and IDCANCEL through its modal loop, which would save
// every page or close the dialog. While a filter lives, those presses are
// taken from the loop before the dialog sees them: inside a page they do
// nothing, except that Enter presses a push button that has the focus, as
// Windows does. Keys on the dialog's own controls pass as before.
#pragma once

#include <windows.h>

class PageKeyFilter {
public:
    // dialog: the settings dialog, whose child dialogs are its pages.
    explicit PageKeyFilter(HWND dialog);
    ~PageKeyFilter();
    PageKeyFilter(const PageKeyFilter&) = delete;
    PageKeyFilter& operator=(const PageKeyFilter&) = delete;

private:
    static LRESULT CALLBACK OnDialogMessage(int code, WPARAM wParam, LPARAM lParam);
    bool IsKeyInsidePage(const MSG& message) const;

    HWND mDialog;
    HHOOK mHook;
    // The filter of a settings dialog already running on this thread.
    PageKeyFilter* mOuter;
};
