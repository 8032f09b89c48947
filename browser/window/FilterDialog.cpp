/*
 * Turns typing, clicks on the mask box and the clear button into one message to the top-level
 * window. The message carries no text; GetFilterText reads the controls when it is called.
 */
#include "window/FilterDialog.h"

#include "common/CustomMessages.h"
#include "window/ClearEdit.h"

#include <vector>

namespace {

void AskToFilter(HWND from) { ::SendMessageW(TopLevelWindowOf(from), UM_FILTER_CHANGED, 0, 0); }

}  // namespace

LRESULT CFilterEdit::OnChar(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    AskToFilter(m_hWnd);
    return result;
}

LRESULT CFilterCheckBox::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const int before = GetCheck();
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    // The default handling can run other code before it returns, so the window is checked again. A
    // button released outside the box leaves the check as it was and asks for nothing.
    if (IsWindow() && GetCheck() != before)
        AskToFilter(m_hWnd);
    return result;
}

std::wstring FilterDialog::GetFilterText()
{
    m_useMask = m_maskCheckBox.GetCheck() != BST_UNCHECKED;
    // One more than the length, for the closing null: "abc" takes four.
    std::vector<wchar_t> text(m_filterEdit.GetWindowTextLengthW() + 1, L'\0');
    m_filterEdit.GetWindowTextW(text.data(), static_cast<int>(text.size()));
    return text.data();
}

void FilterDialog::SetFocus()
{
    if (m_filterEdit.IsWindow())
        m_filterEdit.SetFocus();
}

LRESULT FilterDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    m_clearButton.SetIconImage(IDI_CLEAR, GetDlgItem(IDC_BAR_CLEAR));
    m_filterEdit.SubclassWindow(GetDlgItem(IDC_BAR_TEXT));
    m_maskCheckBox.SubclassWindow(GetDlgItem(IDC_USE_MASK));
    DlgResize_Init(false);
    return TRUE;
}

LRESULT FilterDialog::OnClear(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    ClearEdit(m_filterEdit);
    // WM_CLEAR brings no WM_CHAR, so OnChar does not see the text go.
    AskToFilter(m_hWnd);
    return 0;
}
