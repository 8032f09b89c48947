// What the navigation panel and the grid ask of the history window; the
// window is its only implementation, and they only call it.
#pragma once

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
    // Asks the question, then deletes the chats of the chosen dates-tree
    // items from the store, the grid, the dates tree and the cache: their
    // date keys, and their chat ids, which tell apart chats that start in the
    // same second and find chats the grid does not show. A chat the store
    // failed to delete stays everywhere. True when the user confirmed and the
    // deletion ran.
    virtual bool DeleteChats(const std::vector<std::wstring>& keys, const std::vector<int64_t>& chatIds,
                             std::wstring question) = 0;
    // Takes a deleted message out of every bookmark.
    virtual void RemoveMessageFromBookmarks(int64_t messageId) = 0;
    // Appends to titles the title of every bookmark that holds any of the ids.
    virtual void CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds,
                                              std::vector<std::wstring>& titles) = 0;
    virtual ~Commander() = default;
};
