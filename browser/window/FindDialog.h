// The find bar below the grid: a search text, the previous and next buttons
// and "Use mask". It keeps what the user entered at the last find and asks
// the history window to find; it searches nothing itself.
#pragma once

#include "window/ButtonEx.h"
#include "common/IFocusClient.h"

#include "WindowResources.h"
#include "atlctrls.h"
#include "atlframe.h"
#include "atlwin.h"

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

class FindDialog : public ATL::CDialogImpl<FindDialog>,
                   public WTL::CDialogResize<FindDialog>,
                   public IFocusClient {
public:
    enum { IDD = IDD_FIND_BAR };
    // What the find reads of the search text: a buffer of this many characters.
    static constexpr int kSearchBuffer = 100;

    BEGIN_MSG_MAP(FindDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDC_BAR_NEXT, OnFindNext)
        COMMAND_ID_HANDLER(IDC_BAR_PREVIOUS, OnFindPrevious)
        COMMAND_ID_HANDLER(IDC_BAR_CLEAR, OnClear)
        CHAIN_MSG_MAP(WTL::CDialogResize<FindDialog>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(FindDialog)
        DLGRESIZE_CONTROL(IDC_USE_MASK, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_PREVIOUS, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_NEXT, WTL::DLSZ_MOVE_X | WTL::DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_TEXT, WTL::DLSZ_SIZE_X | WTL::DLSZ_REPAINT)
    END_DLGRESIZE_MAP()

    // The search text and "Use mask" as they were at the last find.
    std::wstring GetSearchText() const { return m_searchText; }
    bool UseMask() const { return m_useMask; }

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    // The bar hands the focus on to the search text.
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 5; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFindNext(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnFindPrevious(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnClear(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT Find(UINT message);

    WTL::CButtonEx m_clearButton;
    WTL::CButtonEx m_previousButton;
    WTL::CButtonEx m_nextButton;
    CFindEdit m_searchEdit;
    bool m_useMask = false;
    std::wstring m_searchText;
};
