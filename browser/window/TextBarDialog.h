// What the find and the filter bar below the grid both are: a dialog bar
// with a text, "Use mask" and a button that clears the text, resized with
// the window and taking part in its Tab cycle. A bar T sets up its own
// controls in InitControls() and says in TextCleared() what a cleared text
// asks of the window.
#pragma once

#include "common/IFocusClient.h"
#include "window/ButtonEx.h"
#include "window/ClearEdit.h"

#include "WindowResources.h"
#include "atlframe.h"
#include "atlwin.h"

template <class T>
class TextBarDialog : public ATL::CDialogImpl<T>, public WTL::CDialogResize<T>, public IFocusClient {
public:
    BEGIN_MSG_MAP(TextBarDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDC_BAR_CLEAR, OnClear)
        CHAIN_MSG_MAP(WTL::CDialogResize<T>)
    END_MSG_MAP()

    // "Use mask" as the bar last read it.
    bool UseMask() const { return m_useMask; }

    bool IsVisible() override { return this->IsWindowVisible() != FALSE; }

protected:
    void ReadUseMask() { m_useMask = this->IsDlgButtonChecked(IDC_USE_MASK) != BST_UNCHECKED; }

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        m_clearButton.SetIconImage(IDI_CLEAR, this->GetDlgItem(IDC_BAR_CLEAR));
        static_cast<T*>(this)->InitControls();
        this->DlgResize_Init(false);
        return TRUE;
    }

    LRESULT OnClear(WORD, WORD, HWND, BOOL&)
    {
        ClearEdit(this->GetDlgItem(IDC_BAR_TEXT));
        static_cast<T*>(this)->TextCleared();
        return 0;
    }

    WTL::CButtonEx m_clearButton;
    bool m_useMask = false;
};
