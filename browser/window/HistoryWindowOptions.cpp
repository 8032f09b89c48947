// The history window's settings actions: the Options dialog and the import
// it can start.
#include "window/CHistoryWindow.h"

#include "dialogs/AskQuestionDialog.h"
#include "dialogs/MainDialogSettings.h"
#include "history/HistoryCache.h"
#include "settings/AllowHistoryList.h"
#include "skype/ImportDialog.h"
#include "util/Logging.h"

#include <memory>
#include <set>

// The Options button stays checked while the dialog is open. The dialog gets a copy of the text
// styles, so cancelling leaves the window's own untouched; after OK they are loaded anew by
// LoadTextStyles, not taken from the copy.
LRESULT CHistoryWindow::OnOptions(WORD, WORD, HWND, BOOL&)
{
    TRACE_METHOD("CHistoryWindow::OnOptions");
    UISetCheck(ID_OPTIONS, TRUE);
    UIUpdateToolBar();
    auto copy = std::make_unique<ColorAttributes>(m_textStyles);
    MainDialogSettings dialog(copy.get(), m_contacts, AskIfFileExists);
    if (dialog.DoModal(::GetActiveWindow()) == IDOK) {
        Permissions changed;
        if (m_allowList != nullptr)
            m_allowList->Reload(changed);
        std::set<std::wstring> changedHandles;
        for (const auto& entry : changed)
            changedHandles.insert(entry.first);
        m_navigationPanel.RefreshUsers(changedHandles);
        LoadTextStyles();
        // Row sizes depend on the text styles, so they are dropped before the scroll bars are
        // computed from them.
        m_grid.InvalidateRowSizes();
        m_grid.UpdateScrollBars();
        m_grid.Invalidate(TRUE);
    }
    UISetCheck(ID_OPTIONS, FALSE);
    UIUpdateToolBar();
    return 1;
}

// The cache is cleared however the dialog ended, since its result is not looked at.
LRESULT CHistoryWindow::OnImportHistory(UINT, WPARAM, LPARAM, BOOL&)
{
    TRACE_METHOD("CHistoryWindow::OnImportHistory");
    ImportDialog().DoModal(::GetActiveWindow());
    if (m_historyCache != nullptr)
        m_historyCache->Clear();
    return 1;
}
