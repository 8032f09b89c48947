#include "dialogs/RemoveMessageDialog.h"

#include "settings/IniFile.h"
#include "util/TextConversions.h"

LRESULT RemoveMessageDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow();
    AttachCheckBox(m_hWnd, IDC_REMOVE_ASK_AGAIN);
    std::wstring bookmarks = L"There are " + ToWString<unsigned long>(static_cast<unsigned long>(mTitles->size())) +
                             L" bookmarked message(s) among the marked for deleting messages.";
    SetDlgItemTextW(IDC_REMOVE_BOOKMARKS, bookmarks.c_str());
    SetDlgItemTextW(IDC_REMOVE_QUESTION, mQuestion.c_str());
    ::SetFocus(GetDlgItem(IDCANCEL));
    // FALSE keeps the focus where it was put; TRUE would move it to the first control.
    return FALSE;
}

LRESULT RemoveMessageDialog::OnClose(WORD, WORD id, HWND, BOOL&)
{
    mAsk = ::SendMessageW(mCheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    EndDialog(id);
    return 0;
}

bool AskDeleteConfirmation(const std::vector<std::wstring>* titles, const std::wstring& question)
{
    std::vector<std::wstring> noTitles;
    RemoveMessageDialog dialog(titles != nullptr ? titles : &noTitles, question);
    std::unique_ptr<IIniFile> settings = MakeApplicationSettingsFile();
    dialog.Load(settings.get());
    bool result = true;
    if (dialog.ShouldAsk())
        result = dialog.DoModal(::GetActiveWindow()) == IDOK;
    dialog.Save(settings.get());
    return result;
}
