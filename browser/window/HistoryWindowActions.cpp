// What the history window does when its panel, its grid and its bars ask it
// to act: loading the selected contacts' chats, filtering, going to chats and
// bookmarks, adding bookmarks and deleting messages and whole chats.
#include "window/CHistoryWindow.h"

#include "dialogs/RemoveMessageDialog.h"
#include "history/HistoryCache.h"
#include "history/HistoryDeletion.h"
#include "storebinding/StoreWrappers.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"
#include "window/BookmarkUserKeys.h"

// Starts loading the chats of the handles in m_namesToShow, which has to be set beforehand. It
// neither stops a running load nor clears the grid; OnUpdateHistory does both before calling it.
void CHistoryWindow::LoadMessages()
{
    TRACE_METHOD("CHistoryWindow::LoadMessages");
    m_grid.SetKeys(m_namesToShow);
    // The own handle is read back from the grid, so SetKeys has to run first or the cache would
    // get the key of the previous selection.
    if (m_historyCache != nullptr)
        m_historyCache->SetOwnHandle(m_grid.GetKey());
    // Tells in the log when another thread still holds the rows the load replaces.
    m_grid.FreeCriticalSection();
    if (m_historyCache != nullptr)
        m_historyCache->BeginLoad(m_namesToShow);
    // Sent rather than posted, so the grid has handled both messages by the time this method
    // returns.
    m_grid.SendMessageW(UM_GRID_DIRTY, 0, 0);
    m_grid.SendMessageW(WM_ERASEBKGND, 0, 0);
}

// Replaces the shown chats with those of the handles now selected in the panel. The status text
// and the scroll bars come last because both depend on the outcome of the reload.
LRESULT CHistoryWindow::OnUpdateHistory(UINT, WPARAM, LPARAM, BOOL&)
{
    TRACE_METHOD("CHistoryWindow::UpdateHistory");
    m_namesToShow = m_navigationPanel.SelectedHandles();
    // Painting stays off while the old rows go and the new load begins. An early return added
    // before SuspendPaint(false) would leave it off.
    m_grid.SuspendPaint(true);
    // The running load stops before the rows it shows go.
    if (m_historyCache != nullptr)
        m_historyCache->StopLoading();
    m_grid.Clear();
    LoadMessages();
    m_grid.SuspendPaint(false);
    UpdateStatusText();
    m_grid.UpdateScrollBars();
    return 1;
}

// Narrows the names to the grid's current key without loading anything. The next LoadMessages uses
// this one name, unless OnUpdateHistory first puts the panel's selection in its place.
LRESULT CHistoryWindow::OnSelectGridChat(UINT, WPARAM, LPARAM, BOOL&)
{
    m_namesToShow = { m_grid.GetKey() };
    return 1;
}

// Filters from the full list and not from the previous result, so a looser filter can bring rows
// back. Going from no filter to "abc" saves the rows and filters them; going on to "ab" restores
// the saved rows first, so rows that "abc" had removed are tested again.
LRESULT CHistoryWindow::OnFilterChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    Stopwatch watch = StartStopwatch();
    // The first filter keeps the full list; a later one starts from it again.
    if (m_filterText.empty())
        m_grid.SaveRows();
    else
        m_grid.RestoreRows();
    // Replaced only after the test above, which needs the previous filter text to choose between
    // saving and restoring.
    m_filterText = m_filterBar.GetFilterText();
    m_grid.Filter(m_filterText, m_filterBar.UseMask(), m_historyCache);
    m_grid.UpdateScrollBars();
    m_grid.Invalidate(TRUE);
    LogElapsedTime(watch, L"\r\n CHistoryWindow::FilterMessages - ");
    UpdateStatusText();
    return 1;
}

void CHistoryWindow::GoToChat(HTREEITEM item, const std::wstring& key)
{
    if (item == nullptr)
        return;
    if (!key.empty()) {
        const int row = m_grid.FindRowByTime(key);
        if (row != -1) {
            m_grid.NoteUserAct();
            m_grid.SelectLastRowOfChatAt(row);
        }
    }
    m_grid.HideOverlay();
    m_grid.UpdateScrollBars();
    m_grid.Invalidate(TRUE);
}

bool CHistoryWindow::DeleteChats(const HistoryPeriod& period, std::wstring question)
{
    HistoryDeletion deletion(m_view, m_historyCache);
    // What the question asks about is fixed now: a load, the recorder and
    // the loader's posts go on under it.
    const std::vector<HistoryDeletion::AskedChat> asked = deletion.ChatsToClear(m_namesToShow, period);
    const std::vector<std::wstring> noTitles;
    if (!AskDeleteConfirmation(&noTitles, question))
        return false;
    deletion.DeleteChats(asked);
    m_rowCountUpdate.Request();
    return true;
}

void CHistoryWindow::RemoveMessageFromBookmarks(int64_t messageId)
{
    m_navigationPanel.RemoveMessageFromBookmarks(messageId);
}

void CHistoryWindow::CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds,
                                                  std::vector<std::wstring>& titles)
{
    m_navigationPanel.CollectBookmarksWithMessages(messageIds, titles);
}

LRESULT CHistoryWindow::OnMessagesDeleting(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (lParam != 0)
        HistoryDeletion(m_view, m_historyCache)
            .DeleteMessages(*reinterpret_cast<const std::vector<std::pair<int64_t, int64_t>>*>(lParam));
    return 1;
}

LRESULT CHistoryWindow::OnGoToBookmark(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    std::vector<std::wstring> keys;
    std::vector<int64_t> ids;
    m_navigationPanel.GetBookmarkData(reinterpret_cast<HTREEITEM>(wParam), keys, ids);
    if (ids.empty())
        return 0;
    m_grid.ClearSelection();
    if (m_grid.ContainsAllMessages(ids)) {
        m_grid.NoteUserAct();
        m_grid.SelectMessages(ids);
        m_grid.SelectMessage(ids.front());
    } else {
        // The load that the new selection starts ends on these messages.
        if (m_historyCache != nullptr)
            m_historyCache->SetPendingSelection(ids);
        m_navigationPanel.SelectUsers(CurrentUserKeys(keys, DBGetUserLastContactTimestamp));
    }
    m_grid.UpdateScrollBars();
    m_grid.Invalidate(TRUE);
    return 1;
}

// Bookmarks the selected messages under the selected users, titled after the first message only:
// with messages 12 and 15 selected, and 12 being "hi" from Ann, the title is "Ann: hi". The
// bookmark pane is switched on first and stays on even when no user or no message is selected and
// nothing is added.
LRESULT CHistoryWindow::OnAddBookmark(UINT, WPARAM, LPARAM, BOOL&)
{
    if (!IsChecked(ID_BOOKMARK_PANE)) {
        UISetCheck(ID_BOOKMARK_PANE, TRUE);
        UIUpdateToolBar();
    }
    const std::vector<std::wstring> keys = m_navigationPanel.SelectedUserKeys();
    if (keys.empty()) {
        ShowMessageBox(m_hWnd, L"User doesn't selected", L"Warning", MB_OK);
        return 1;
    }
    const std::vector<int64_t> ids = m_grid.GetSelectedMessageIds();
    if (ids.empty())
        return 1;
    std::wstring text;
    m_grid.GetMessageText(ids.front(), text);
    std::wstring sender;
    m_grid.GetMessageSender(ids.front(), sender);
    m_navigationPanel.AddBookmark(keys, ids, sender + L": " + text);
    return 1;
}
