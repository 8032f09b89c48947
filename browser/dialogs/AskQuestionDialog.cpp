/*
 * Shows a question and returns the id of the answer through DoModal; a helper asks it just when a
 * path exists.
 */
#include "dialogs/AskQuestionDialog.h"

#include <sys/stat.h>

LRESULT AskQuestionDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    SetDlgItemTextW(IDC_QUESTION_TEXT, mQuestion.c_str());
    CenterWindow(GetParent());
    // No control gets the initial focus.
    return FALSE;
}

LRESULT AskQuestionDialog::OnAnswer(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    EndDialog(id);
    return 0;
}

bool AskIfFileExists(const std::wstring& question, const std::wstring& path)
{
    // Any failure of _wstat64, not just a missing path, skips the question.
    struct _stat64 status;
    if (_wstat64(path.c_str(), &status) != 0)
        return true;
    return AskQuestionDialog(question).DoModal() == IDOK;
}
