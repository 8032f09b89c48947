#include "window/FindDialog.h"

#include "common/CustomMessages.h"

LRESULT CFindEdit::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Enter takes the path of the next button, through the bar's command map.
    if (wParam == VK_RETURN)
        ::SendMessageW(GetParent(), WM_COMMAND, IDC_BAR_NEXT, 0);
    else
        DefWindowProc(message, wParam, lParam);
    return 1;
}

void FindDialog::InitControls()
{
    m_previousButton.SetIconImage(IDI_ARROW_LEFT, GetDlgItem(IDC_BAR_PREVIOUS));
    m_nextButton.SetIconImage(IDI_ARROW_RIGHT, GetDlgItem(IDC_BAR_NEXT));
    m_searchEdit.SubclassWindow(GetDlgItem(IDC_BAR_TEXT));
}

LRESULT FindDialog::OnFindNext(WORD notifyCode, WORD id, HWND control, BOOL& handled) { return Find(UM_FIND_NEXT); }

LRESULT FindDialog::OnFindPrevious(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    return Find(UM_FIND_PREVIOUS);
}

LRESULT FindDialog::Find(UINT message)
{
    ReadUseMask();
    wchar_t text[kSearchBuffer] = L"";
    GetDlgItemTextW(IDC_BAR_TEXT, text, kSearchBuffer);
    m_searchText = text;
    ::SendMessageW(TopLevelWindowOf(m_hWnd), message, 0, 0);
    return 1;
}
