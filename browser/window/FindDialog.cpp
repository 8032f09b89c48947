/*
 * Brings Enter and both arrow buttons together in Find, which stores the text and the mask choice
 * and then sends the top-level window the direction as a message.
 */
#include "window/FindDialog.h"

#include "common/CustomMessages.h"
#include "window/ClearEdit.h"

LRESULT CFindEdit::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Enter takes the path of the next button, through the bar's command map.
    if (wParam == VK_RETURN)
        ::SendMessageW(GetParent(), WM_COMMAND, IDC_BAR_NEXT, 0);
    else
        DefWindowProc(message, wParam, lParam);
    return 1;
}

LRESULT FindDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    m_clearButton.SetIconImage(IDI_CLEAR, GetDlgItem(IDC_BAR_CLEAR));
    m_previousButton.SetIconImage(IDI_ARROW_LEFT, GetDlgItem(IDC_BAR_PREVIOUS));
    m_nextButton.SetIconImage(IDI_ARROW_RIGHT, GetDlgItem(IDC_BAR_NEXT));
    m_searchEdit.SubclassWindow(GetDlgItem(IDC_BAR_TEXT));
    DlgResize_Init(false);
    return TRUE;
}

LRESULT FindDialog::OnFindNext(WORD notifyCode, WORD id, HWND control, BOOL& handled) { return Find(UM_FIND_NEXT); }

LRESULT FindDialog::OnFindPrevious(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    return Find(UM_FIND_PREVIOUS);
}

LRESULT FindDialog::Find(UINT message)
{
    // Both members are set before the send, which returns only after the receiver has handled the
    // message and may have read them.
    m_useMask = IsDlgButtonChecked(IDC_USE_MASK) != BST_UNCHECKED;
    wchar_t text[kSearchBuffer] = L"";
    // The closing null takes one place, so a longer text is cut to 99 characters.
    GetDlgItemTextW(IDC_BAR_TEXT, text, kSearchBuffer);
    m_searchText = text;
    ::SendMessageW(TopLevelWindowOf(m_hWnd), message, 0, 0);
    return 1;
}

// The last search text stays until the next find reads the emptied edit.
LRESULT FindDialog::OnClear(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    ClearEdit(GetDlgItem(IDC_BAR_TEXT));
    return 0;
}
