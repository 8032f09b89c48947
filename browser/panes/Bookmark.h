// One bookmark: a set of messages of the grid, the contacts selection that
// showed them, and a short title.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

struct Bookmark {
    std::vector<int64_t> messageIds;    // in the order of the grid selection
    std::vector<std::wstring> userKeys;  // contacts-tree keys "group:handle"
    int index = 0;                       // its number in the settings file
    std::wstring title;
    HTREEITEM item = nullptr;            // its tree item, whose data is this record

    void RemoveMessageId(int64_t messageId);
    // Appends the title when the bookmark holds any of the ids.
    void CollectNameIfContainsAny(const std::vector<int64_t>& messageIds, std::vector<std::wstring>& titles) const;
};
