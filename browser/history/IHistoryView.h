// What the history cache shows in the history window, and what a deletion
// takes out of it: the window side implements it over its grid, progress
// bar, status text and dates tree, so neither knows any of them. Every call
// comes on the window's thread, but ClearRows, which the cache's Clear may
// make from the event thread, and none while the cache holds a lock of its own.
#pragma once

#include "rows/DG_ROW.h"
#include "common/DateRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class IHistoryView {
public:
    // A new load begins: the dates tree empties.
    virtual void ClearDates() = 0;
    // The load's progress shows, at the start of this many chats.
    virtual void ShowProgress(int chatCount) = 0;
    // One chat's rows are ready: they go above the rows shown.
    virtual void InsertChatRows(const std::vector<RowPtr>& rows) = 0;
    // Then the grid takes the rows in, its view kept on the rows it shows or,
    // until the user acts, on its newest row; the chat's node (when it has
    // one) goes into the dates tree, and the progress steps on. What shows
    // may lag a little behind, never past the load's end.
    virtual void ShowChat(const DateRecord* node) = 0;
    // The chats shown at once are all on screen, their newest row selected,
    // before the loader's come.
    virtual void FirstChatsShown() = 0;
    // A stopped load shows nothing more; what it added shows now.
    virtual void LoadStopped() = 0;
    // The load ended: the progress goes, and the grid selects these messages,
    // or its last row when there are none, unless the user has acted on it.
    virtual void LoadFinished(const std::vector<int64_t>& selection) = 0;

    // Whether the grid holds the message, also while the filter hides it.
    virtual bool HoldsMessage(int64_t messageId) = 0;
    // A message recorded while the window is open, after its chat's rows;
    // newChat is the node of the chat it opened, which goes first.
    virtual void ShowRecordedRow(RowPtr row, const DateRecord* newChat) = 0;

    virtual void AddChatNode(const DateRecord& node) = 0;
    // Deletes the chat's node found by its date text and caption, with the
    // parents it leaves empty; false when the tree has none.
    virtual bool RemoveChatNode(const std::wstring& date, const std::wstring& caption) = 0;
    // The grid's row of that message gives way to this one.
    virtual void ReplaceRow(int64_t messageId, RowPtr row) = 0;
    // The grid empties and the status bar counts it so; from any thread.
    virtual void ClearRows() = 0;

    // Deleted messages: their rows go from the grid, and their messages from
    // every bookmark.
    virtual void RemoveMessageRows(const std::vector<int64_t>& messageIds) = 0;
    // Deleted chats: their rows go from the grid and their nodes from the
    // dates tree, with the parents they leave empty; the grid is drawn again.
    virtual void RemoveChats(const std::vector<int64_t>& chatIds) = 0;

protected:
    ~IHistoryView() = default;
};
