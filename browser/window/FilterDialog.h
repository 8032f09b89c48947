// The filter bar below the grid: a filter text and "Use mask" that filter the
// grid as the user types. It asks the history window to filter; it filters
// nothing itself.
#pragma once

#include "window/TextBarDialog.h"

#include "atlctrls.h"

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

class FilterDialog : public TextBarDialog<FilterDialog> {
public:
    enum { IDD = IDD_FILTER_BAR };

    BEGIN_MSG_MAP(FilterDialog)
        CHAIN_MSG_MAP(TextBarDialog<FilterDialog>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(FilterDialog)
        DLGRESIZE_CONTROL(IDC_BAR_TEXT, WTL::DLSZ_SIZE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_USE_MASK, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
    END_DLGRESIZE_MAP()

    // The whole filter text; also takes "Use mask" as it is now.
    std::wstring GetFilterText();

    void SetFocus() override;
    int GetFocusOrder() override { return 4; }

private:
    friend class TextBarDialog<FilterDialog>;
    void InitControls();
    void TextCleared();

    CFilterEdit m_filterEdit;
    CFilterCheckBox m_maskCheckBox;
};
