#include "dialogs/AboutDialog.h"

#include <ScopedGdi.h>

const wchar_t kAboutVersionLine[] = L"Convolog version 1.0";

LRESULT AboutDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    mIllustration.LoadBitmap(IDB_ABOUT);
    SetDlgItemTextW(IDC_ABOUT_VERSION, kAboutVersionLine);
    CenterWindow(GetParent());
    return TRUE;
}

LRESULT AboutDialog::OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    WTL::CPaintDC dc(m_hWnd);
    SIZE size{};
    if (mIllustration.IsNull() || !mIllustration.GetSize(size))
        return 0;
    WTL::CDC memory;
    memory.CreateCompatibleDC(dc);
    WTL::ScopedSelectObject bitmapInDc(memory, mIllustration);
    dc.BitBlt(10, 10, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    return 0;
}

LRESULT AboutDialog::OnClose(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    EndDialog(id);
    return 0;
}
