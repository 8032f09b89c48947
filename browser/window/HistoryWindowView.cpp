#include "window/HistoryWindowView.h"

#include "grid/CDataGridWTL.h"
#include "panes/DatesTreeView.h"
#include "panes/TreeHelpers.h"
#include "common/CustomMessages.h"

void HistoryWindowView::ClearDates() { mDatesTree.Clear(); }

void HistoryWindowView::ShowProgress(int chatCount)
{
    mProgressBar.ShowWindow(SW_SHOW);
    // The whole range: more than 65534 chats would wrap a 16-bit one.
    mProgressBar.SetRange32(0, chatCount + 1);
    mProgressBar.SetPos(0);
    mShownChats = 0;
}

void HistoryWindowView::InsertChatRows(const std::vector<RowPtr>& rows) { mGrid.InsertRows(rows); }

// A null node still counts as a chat but adds nothing to the tree. The batch opened here stays
// open until ShowLoadState or LoadStopped ends it.
void HistoryWindowView::ShowChat(const DateRecord* node)
{
    ++mShownChats;
    if (node) {
        mDatesTree.BeginBatch();
        mDatesTree.AddDate(*node);
    }
    mLoadState.Request();
}

// The newest row is the user's at once, as when the window opens.
void HistoryWindowView::FirstChatsShown()
{
    mLoadState.Flush();
    mGrid.SelectLastRow();
}

void HistoryWindowView::LoadStopped()
{
    mLoadState.Cancel();
    mShownChats = 0;
    mDatesTree.EndBatch();
}

void HistoryWindowView::ShowLoadState()
{
    if (mShownChats == 0)
        return;
    mGrid.ShowLoadedRows();
    mDatesTree.EndBatch();
    mProgressBar.SetPos(mShownChats);
    UpdateStatusText();
}

void HistoryWindowView::LoadFinished(const std::vector<int64_t>& selection)
{
    mLoadState.Flush();
    mGrid.UpdateScrollBars();
    mProgressBar.ShowWindow(SW_HIDE);
    UpdateStatusText();
    ExpandFirstTreePath(mDatesTree);
    mDatesTree.Invalidate();
    mDatesTree.UpdateWindow();
    // What the user chose while the load ran stands: the next Delete or Copy acts on it.
    if (mGrid.UserActed())
        return;
    if (selection.empty()) {
        mGrid.SelectLastRow();
        return;
    }
    // The newest row, selected while the load ran, gives way.
    mGrid.ClearSelection();
    mGrid.SelectMessages(selection);
    mGrid.SelectMessage(selection.front());
}

bool HistoryWindowView::HoldsMessage(int64_t messageId) { return mGrid.HoldsMessage(messageId); }

void HistoryWindowView::ShowRecordedRow(RowPtr row, const DateRecord* newChat)
{
    mGrid.AddRow(std::move(row));
    if (!newChat)
        return;
    mDatesTree.AddDateAtTop(*newChat);
    ExpandFirstTreePath(mDatesTree);
}

void HistoryWindowView::AddChatNode(const DateRecord& node) { mDatesTree.AddDate(node); }

bool HistoryWindowView::RemoveChatNode(const std::wstring& date, const std::wstring& caption)
{
    HTREEITEM item = mDatesTree.FindDateItem(date, caption);
    if (item == nullptr)
        return false;
    mDatesTree.DeleteItemWithEmptyParents(item);
    return true;
}

void HistoryWindowView::ReplaceRow(int64_t messageId, RowPtr row) { mGrid.ReplaceRow(messageId, row); }

void HistoryWindowView::ClearRows()
{
    mGrid.Clear();
    // The count follows every emptying, with a load or without one. From the
    // event thread a post: that thread waits for no window.
    if (mGrid.OnOwnThread())
        UpdateStatusText();
    else
        ::PostMessageW(TopLevelWindowOf(mGrid), UM_UPDATE_STATUS_TEXT, 0, 0);
}

void HistoryWindowView::RemoveMessageRows(const std::vector<int64_t>& messageIds) { mGrid.RemoveMessages(messageIds); }

void HistoryWindowView::RemoveChats(const std::vector<int64_t>& chatIds)
{
    mGrid.RemoveChats(chatIds);
    mDatesTree.DeleteChatItems(chatIds);
    mGrid.UpdateScrollBars();
    mGrid.Invalidate(TRUE);
}

void HistoryWindowView::UpdateStatusText()
{
    ::SendMessageW(TopLevelWindowOf(mGrid), UM_UPDATE_STATUS_TEXT, 0, 0);
}
