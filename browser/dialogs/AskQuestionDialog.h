// A yes-or-no question in a box captioned "Convolog". DoModal gives 1 for
// "Yes", 2 for "No" or for closing the box any other way.
#pragma once

#include <windows.h>

#include "DialogsResources.h"
#include "atlwin.h"

#include <string>

class AskQuestionDialog : public ATL::CDialogImpl<AskQuestionDialog> {
public:
    enum { IDD = IDD_ASK_QUESTION };

    explicit AskQuestionDialog(std::wstring question) : mQuestion(std::move(question)) {}

    BEGIN_MSG_MAP(AskQuestionDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnAnswer)
        COMMAND_ID_HANDLER(IDCANCEL, OnAnswer)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnAnswer(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    std::wstring mQuestion;
};

// True when there is no file at path, or the user answered "Yes" to the
// question, owned by the thread's active window.
bool AskIfFileExists(const std::wstring& question, const std::wstring& path);
