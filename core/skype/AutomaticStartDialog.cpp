/*
 * Dresses the dialog when it opens and ends it with the id of the button pressed, which becomes
 * DoModal's result.
 */
#include "skype/AutomaticStartDialog.h"

LRESULT AutomaticStartDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    CenterWindow(GetParent());
    // LR_SHARED leaves the icon to the system, so nothing destroys it here.
    HICON icon = static_cast<HICON>(::LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                                 MAKEINTRESOURCEW(IDI_CONVOLOG), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    SetIcon(icon, TRUE);
    return TRUE;
}

LRESULT AutomaticStartDialog::OnAnswer(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    EndDialog(id);
    return 0;
}
