// What the navigation panel and the grid ask of the history window; the
// window is its only implementation, and they only call it.
#pragma once

#include "common/HistoryPeriod.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

class Commander {
public:
    // Shows the chat of a dates-tree item; key is the chat's date key
    // ("%Y-%m-%d %H:%M:%S"), empty for a year, month or day item.
    virtual void GoToChat(HTREEITEM item, const std::wstring& key) = 0;
    // Asks the question about the period's chats of the shown contacts, as
    // the store holds them when it is asked, then deletes them from the
    // store, the grid, the dates tree and the cache. A chat that gained a
    // message after the question came, or that the store failed to delete,
    // stays everywhere. True when the user confirmed and the deletion ran.
    virtual bool DeleteChats(const HistoryPeriod& period, std::wstring question) = 0;
    // Takes a deleted message out of every bookmark.
    virtual void RemoveMessageFromBookmarks(int64_t messageId) = 0;
    // Appends to titles the title of every bookmark that holds any of the ids.
    virtual void CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds,
                                              std::vector<std::wstring>& titles) = 0;
    virtual ~Commander() = default;
};
