// The history window's About box: the product name in its caption, a version
// line and an illustration. Enter, Escape and the close box close it.
#pragma once

#include <windows.h>

#include "DialogsResources.h"
#include "atlgdi.h"
#include "atlwin.h"

class AboutDialog : public ATL::CDialogImpl<AboutDialog> {
public:
    enum { IDD = IDD_ABOUT };

    BEGIN_MSG_MAP(AboutDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_ID_HANDLER(IDOK, OnClose)
        COMMAND_ID_HANDLER(IDCANCEL, OnClose)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnClose(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    // Null when the bitmap cannot be loaded: the box then paints no picture.
    WTL::CBitmap mIllustration;
};

// The line under the illustration.
extern const wchar_t kAboutVersionLine[];
