// The "..." button of the Options page: it lets the user pick a folder with
// the shell's folder browser and puts the folder into the page's edit box.
// It acts on a completed click (mouse or Space), so the button is released
// like any other.
#pragma once

#include <windows.h>

#include <atlwin.h>
#include <atlctrls.h>

class CBrowseFolderButton : public ATL::CWindowImpl<CBrowseFolderButton, WTL::CButton> {
public:
    // The edit box of the button's parent that receives the folder.
    explicit CBrowseFolderButton(int editId) : mEditId(editId) {}

    BEGIN_MSG_MAP(CBrowseFolderButton)
        REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

private:
    LRESULT OnClicked(WORD, WORD, HWND, BOOL&);

    int mEditId;
};
