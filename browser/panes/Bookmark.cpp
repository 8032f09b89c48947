/*
 * Edits and searches one bookmark's id list by linear scans; removing an id drops all its copies
 * and keeps the order of the rest.
 */
#include "panes/Bookmark.h"

#include <algorithm>

void Bookmark::RemoveMessageId(int64_t messageId)
{
    messageIds.erase(std::remove(messageIds.begin(), messageIds.end(), messageId), messageIds.end());
}

void Bookmark::CollectNameIfContainsAny(const std::vector<int64_t>& ids, std::vector<std::wstring>& titles) const
{
    auto held = [this](int64_t id) { return std::find(messageIds.begin(), messageIds.end(), id) != messageIds.end(); };
    if (std::any_of(ids.begin(), ids.end(), held))
        titles.push_back(title);
}
