#include "window/FilterDialog.h"

#include "common/CustomMessages.h"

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
    ReadUseMask();
    std::vector<wchar_t> text(m_filterEdit.GetWindowTextLengthW() + 1, L'\0');
    m_filterEdit.GetWindowTextW(text.data(), static_cast<int>(text.size()));
    return text.data();
}

void FilterDialog::SetFocus()
{
    if (m_filterEdit.IsWindow())
        m_filterEdit.SetFocus();
}

void FilterDialog::InitControls()
{
    m_filterEdit.SubclassWindow(GetDlgItem(IDC_BAR_TEXT));
    m_maskCheckBox.SubclassWindow(GetDlgItem(IDC_USE_MASK));
}

void FilterDialog::TextCleared()
{
    AskToFilter(m_hWnd);
}
