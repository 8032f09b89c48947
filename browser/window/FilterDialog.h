// The filter bar below the grid: a filter text and "Use mask" that filter the
// grid as the user types. It asks the history window to filter; it filters
// nothing itself.
#pragma once

#include "window/ButtonEx.h"
#include "common/IFocusClient.h"

#include "WindowResources.h"
#include "atlctrls.h"
#include "atlframe.h"
#include "atlwin.h"

#include <string>

// The filter text: every typed character (backspace and paste included)
// filters again, once the edit shows it.
class CFilterEdit : public ATL::CWindowImpl<CFilterEdit, WTL::CEdit> {
public:
    BEGIN_MSG_MAP(CFilterEdit)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
    END_MSG_MAP()

private:
    LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
};

// "Use mask": a click that changed the check filters again.
class CFilterCheckBox : public ATL::CWindowImpl<CFilterCheckBox, WTL::CButton> {
public:
    BEGIN_MSG_MAP(CFilterCheckBox)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    END_MSG_MAP()

private:
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
};

class FilterDialog : public ATL::CDialogImpl<FilterDialog>,
                     public WTL::CDialogResize<FilterDialog>,
                     public IFocusClient {
public:
    enum { IDD = IDD_FILTER_BAR };

    BEGIN_MSG_MAP(FilterDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDC_BAR_CLEAR, OnClear)
        CHAIN_MSG_MAP(WTL::CDialogResize<FilterDialog>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(FilterDialog)
        DLGRESIZE_CONTROL(IDC_BAR_TEXT, WTL::DLSZ_SIZE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_USE_MASK, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
    END_DLGRESIZE_MAP()

    // The whole filter text; also takes "Use mask" as it is now.
    std::wstring GetFilterText();
    // "Use mask" as the last GetFilterText read it.
    bool UseMask() const { return m_useMask; }

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override;
    int GetFocusOrder() override { return 4; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnClear(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    WTL::CButtonEx m_clearButton;
    CFilterEdit m_filterEdit;
    CFilterCheckBox m_maskCheckBox;
    bool m_useMask = false;
};
