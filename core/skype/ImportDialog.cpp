/*
 * Runs the import in a worker thread and shows its posted reports until the end report closes the
 * dialog. Opening the dialog starts the worker; from then on the handlers run on the dialog's
 * thread and share m_params with it. Cancelling merely sets a flag there, so a cancelled import
 * and a failed start both end in OnImportFinished.
 */
#include "skype/ImportDialog.h"

#include "skype/ImportHistoryThread.h"
#include "util/MessageBoxes.h"

#include <commctrl.h>

// The progress bar's window class must be registered before the dialog is created from its
// template, or that creation fails.
ImportDialog::ImportDialog()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
}

LRESULT ImportDialog::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    CenterWindow(GetParent());
    m_progress.SubclassWindow(GetDlgItem(IDC_IMPORT_PROGRESS));
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    SetDlgItemTextW(IDC_IMPORT_TEXT, L"Attaching to Skype...");
    m_params = std::make_unique<ImportThreadParams>();
    m_params->textWindow = m_progress.GetParent();
    m_params->progressBar = m_progress;
    m_params->dialog = m_hWnd;
    // Both lambdas keep the raw pointer, so m_params may be reset only after the worker has
    // stopped.
    ImportThreadParams* params = m_params.get();
    bool started = m_worker.Start([params](HANDLE) { ImportHistoryThread(params); },
                                  [params](DWORD) { params->cancelRequested = true; });
    // Without a worker no end report comes: the dialog ends at once, having imported nothing.
    if (!started)
        PostMessageW(UM_IMPORT_FINISHED, 0, 0);
    return TRUE;
}

LRESULT ImportDialog::OnCancel(WORD notifyCode, WORD id, HWND control, BOOL& handled)
{
    if (m_params)
        m_params->cancelRequested = true;
    return 1;
}

LRESULT ImportDialog::OnChatsRead(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    m_progress.ShowWindow(SW_SHOW);
    return 1;
}

LRESULT ImportDialog::OnMessageDone(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Cleared first, so the worker may queue its next report meanwhile. The end report is posted
    // last, so m_params still exists here.
    m_params->messageReportPending = false;
    ShowProgress(wParam, lParam);
    return 1;
}

LRESULT ImportDialog::OnChatDone(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    ShowProgress(wParam, lParam);
    // After chat 3 of 12 the bar stands at 25. Chats the worker skips as already imported send no
    // report, so the bar can jump.
    m_progress.SetPos(ImportBarPosition(ProgressDone(wParam), ProgressTotal(wParam)));
    return 1;
}

void ImportDialog::ShowProgress(WPARAM chats, LPARAM messages)
{
    wchar_t text[1024];
    wsprintfW(text, L"%d of %d chats\r\n%d of %d messages", static_cast<int>(ProgressDone(chats)),
              static_cast<int>(ProgressTotal(chats)), static_cast<int>(ProgressDone(messages)),
              static_cast<int>(ProgressTotal(messages)));
    SetDlgItemTextW(IDC_IMPORT_TEXT, text);
}

// The worker's end report is its last act, so waiting for it here is short;
// afterwards nothing of the import outlives the dialog.
LRESULT ImportDialog::OnImportFinished(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    m_worker.Stop();
    // The failure text is read only after Stop, when the worker can no longer write it.
    if (wParam != 0)
        ShowMessageBox(m_hWnd,
                       L"Nothing was imported: Convolog could not read Skype's history.\r\n\r\n" + m_params->failure +
                           L"\r\n\r\nYou can import it later with the Import button of the settings.",
                       L"Convolog", MB_OK | MB_ICONWARNING);
    m_params.reset();
    EndDialog(IDCANCEL);
    return 1;
}
