// What the pages of the settings dialog share: a child dialog on the page's
// template, placed in the dialog's page frame at its template's size, and
// shown or hidden as the tree's selection changes.
#pragma once

#include "dialogs/IPage.h"

#include <windows.h>

#include <atlwin.h>

template <class T>
class SettingsPageBase : public IPage, public ATL::CDialogImpl<T> {
public:
    int Create(HWND parent, int x, int y, int, int) override
    {
        if (ATL::CDialogImpl<T>::Create(parent) == nullptr)
            return 0;
        this->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        static_cast<T*>(this)->OnPageCreated();
        return 1;
    }
    BOOL Show(int showCommand) override { return this->ShowWindow(showCommand); }

protected:
    // After the page's window exists.
    void OnPageCreated() {}
};
