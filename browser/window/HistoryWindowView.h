// What the history cache shows, in the history window's grid, progress bar,
// status text and dates tree. It lives on the window's thread and owns none
// of them.
#pragma once

#include "grid/IHistoryView.h"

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
    void LoadFinished(const std::vector<int64_t>& selection) override;
    bool HoldsMessage(int64_t messageId) override;
    void ShowRecordedRow(RowPtr row, const DateRecord* newChat) override;
    void AddChatNode(const DateRecord& node) override;
    bool RemoveChatNode(const std::wstring& date, const std::wstring& caption) override;
    void ReplaceRow(int64_t messageId, RowPtr row) override;
    void ClearRows() override;

private:
    // The top-level window that holds the grid counts its rows again.
    void UpdateStatusText();

    CDataGridWTL& mGrid;
    WTL::CProgressBarCtrl& mProgressBar;
    DatesTreeView& mDatesTree;
};
