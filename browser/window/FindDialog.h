// The find bar below the grid: a search text, the previous and next buttons
// and "Use mask". It keeps what the user entered at the last find and asks
// the history window to find; it searches nothing itself.
#pragma once

#include "window/TextBarDialog.h"

#include "atlctrls.h"

#include <string>

// The search text: Enter finds the next match instead of reaching the edit.
class CFindEdit : public ATL::CWindowImpl<CFindEdit, WTL::CEdit> {
public:
    BEGIN_MSG_MAP(CFindEdit)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    END_MSG_MAP()

private:
    LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
};

class FindDialog : public TextBarDialog<FindDialog> {
public:
    enum { IDD = IDD_FIND_BAR };
    // What the find reads of the search text: a buffer of this many characters.
    static constexpr int kSearchBuffer = 100;

    BEGIN_MSG_MAP(FindDialog)
        COMMAND_ID_HANDLER(IDC_BAR_NEXT, OnFindNext)
        COMMAND_ID_HANDLER(IDC_BAR_PREVIOUS, OnFindPrevious)
        CHAIN_MSG_MAP(TextBarDialog<FindDialog>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(FindDialog)
        DLGRESIZE_CONTROL(IDC_USE_MASK, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_PREVIOUS, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_NEXT, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_TEXT, WTL::DLSZ_SIZE_X | WTL::DLSZ_REPAINT)
    END_DLGRESIZE_MAP()

    // The search text and "Use mask" as they were at the last find.
    std::wstring GetSearchText() const { return m_searchText; }

    // The bar hands the focus on to the search text.
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 5; }

private:
    friend class TextBarDialog<FindDialog>;
    void InitControls();
    // The last search text stays until the next find reads the emptied edit.
    void TextCleared() {}

    LRESULT OnFindNext(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnFindPrevious(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT Find(UINT message);

    WTL::CButtonEx m_previousButton;
    WTL::CButtonEx m_nextButton;
    CFindEdit m_searchEdit;
    std::wstring m_searchText;
};
