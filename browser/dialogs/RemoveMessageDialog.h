// The confirmation before messages or chats are deleted. It is shown when the
// setting asks for it, and always when bookmarked messages are among those
// to delete; "Cancel" has the focus, so Enter never deletes by surprise.
#pragma once

#include "common/RemoveMessageLogic.h"

#include "GridResources.h"

#include <atlwin.h>

#include <string>
#include <vector>

class RemoveMessageDialog : public ATL::CDialogImpl<RemoveMessageDialog>, public RemoveMessageLogic {
public:
    enum { IDD = IDD_REMOVE_MESSAGE };

    RemoveMessageDialog(const std::vector<std::wstring>* titles, std::wstring question)
        : mTitles(titles), mQuestion(std::move(question))
    {
    }

    bool ShouldAsk() override { return mAsk || !mTitles->empty(); }

    BEGIN_MSG_MAP(RemoveMessageDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnClose)
        COMMAND_ID_HANDLER(IDCANCEL, OnClose)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClose(WORD, WORD id, HWND, BOOL&);

    const std::vector<std::wstring>* mTitles;
    std::wstring mQuestion;
};

// Asks, when the setting or the bookmarks concerned want it, and saves the
// setting the user left; true means: go on and delete. titles may be null.
bool AskDeleteConfirmation(const std::vector<std::wstring>* titles, const std::wstring& question);
