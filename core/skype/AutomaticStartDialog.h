// Asks whether to open Skype's options so that the user can switch on
// "Automatic start Extras Manager". DoModal gives 1 for "Yes", 2 for "No"
// or for closing the dialog.
#pragma once

#include <windows.h>

#include "atlwin.h"
#include "resource.h"

class AutomaticStartDialog : public ATL::CDialogImpl<AutomaticStartDialog> {
public:
    enum { IDD = IDD_AUTOMATIC_START };

    BEGIN_MSG_MAP(AutomaticStartDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnAnswer)
        COMMAND_ID_HANDLER(IDCANCEL, OnAnswer)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnAnswer(WORD notifyCode, WORD id, HWND control, BOOL& handled);
};
