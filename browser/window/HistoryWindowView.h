// What the history cache shows, in the history window's grid, progress bar,
// status text and dates tree. It lives on the window's thread and owns none
// of them.
#pragma once

#include "history/IHistoryView.h"
#include "common/ThrottledUpdate.h"

#include <atlctrls.h>

class CDataGridWTL;
class DatesTreeView;

class HistoryWindowView : public IHistoryView {
public:
    HistoryWindowView(CDataGridWTL& grid, WTL::CProgressBarCtrl& progressBar, DatesTreeView& datesTree)
        : mGrid(grid), mProgressBar(progressBar), mDatesTree(datesTree)
    {
    }

    void ClearDates() override;
    void ShowProgress(int chatCount) override;
    void InsertChatRows(const std::vector<RowPtr>& rows) override;
    void ShowChat(const DateRecord* node) override;
    void FirstChatsShown() override;
    void LoadStopped() override;
    void LoadFinished(const std::vector<int64_t>& selection) override;
    bool HoldsMessage(int64_t messageId) override;
    void ShowRecordedRow(RowPtr row, const DateRecord* newChat) override;
    void AddChatNode(const DateRecord& node) override;
    bool RemoveChatNode(const std::wstring& date, const std::wstring& caption) override;
    void ReplaceRow(int64_t messageId, RowPtr row) override;
    void ClearRows() override;
    void RemoveMessageRows(const std::vector<int64_t>& messageIds) override;
    void RemoveChats(const std::vector<int64_t>& chatIds) override;

    // The window whose timer shows a load's state between its chats.
    void SetTimerWindow(HWND window) { mLoadState.SetWindow(window); }
    // From that window's WM_TIMER: false for another timer.
    bool OnTimer(UINT_PTR timerId) { return mLoadState.OnTimer(timerId); }

private:
    // The top-level window that holds the grid counts its rows again.
    void UpdateStatusText();
    // The grid's new rows taken in, the new nodes drawn, the bar's step and the count.
    void ShowLoadState();

    CDataGridWTL& mGrid;
    WTL::CProgressBarCtrl& mProgressBar;
    DatesTreeView& mDatesTree;
    int mShownChats = 0;  // of the running load
    // Scrolling, the bar's step, the count and drawing a new node cost several
    // times the chat itself under Wine, so they follow a few times a second.
    enum : UINT_PTR { kLoadStateTimer = 2 };
    ThrottledUpdate mLoadState{ 100, kLoadStateTimer, [this] { ShowLoadState(); } };
};
