// The modal dialog of the import: a progress bar and a progress text while
// ImportHistoryThread copies Skype's chats into the store. Escape or the
// close box asks the worker to stop before its next message; the dialog ends
// once the worker has ended. DoModal gives 2 (IDCANCEL) in every case.
#pragma once

#include "skype/ImportThreadParams.h"
#include "util/ScopedThread.h"

#include "atlctrls.h"
#include "atlwin.h"
#include "resource.h"

#include <memory>

class ImportHistoryProgressBar : public ATL::CWindowImpl<ImportHistoryProgressBar, WTL::CProgressBarCtrl> {
public:
    DECLARE_EMPTY_MSG_MAP()
};

class ImportDialog : public ATL::CDialogImpl<ImportDialog> {
public:
    enum { IDD = IDD_IMPORT_HISTORY };

    ImportDialog();

    BEGIN_MSG_MAP(ImportDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        MESSAGE_HANDLER(UM_IMPORT_CHATS_READ, OnChatsRead)
        MESSAGE_HANDLER(UM_IMPORT_MESSAGE_DONE, OnMessageDone)
        MESSAGE_HANDLER(UM_IMPORT_CHAT_DONE, OnChatDone)
        MESSAGE_HANDLER(UM_IMPORT_FINISHED, OnImportFinished)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCancel(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnChatsRead(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMessageDone(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnChatDone(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnImportFinished(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    void ShowProgress(WPARAM chats, LPARAM messages);

    ImportHistoryProgressBar m_progress;
    std::unique_ptr<ImportThreadParams> m_params;
    // Declared last: it goes first, and waits for the worker while the parameters still exist.
    ScopedThread m_worker;
};
