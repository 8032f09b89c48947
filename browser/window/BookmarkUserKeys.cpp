/*
 * Brings the date-group part of stored keys up to date from each contact's last-contact time,
 * keeping the number and order of the keys.
 */
#include "window/BookmarkUserKeys.h"

#include "panes/GroupUserKey.h"
#include "util/DateGroups.h"

std::vector<std::wstring> CurrentUserKeys(const std::vector<std::wstring>& storedKeys,
                                          const std::function<int64_t(const std::wstring& handle)>& lastContact)
{
    std::vector<std::wstring> keys;
    keys.reserve(storedKeys.size());
    for (const std::wstring& key : storedKeys) {
        GroupUser pair = SplitGroupUserKey(key);
        if (!IsDateGroupName(pair.first)) {
            keys.push_back(key);
            continue;
        }
        // A key under "Today" whose contact was last heard from yesterday moves to "Yesterday".
        GetDateGroupName(static_cast<uint32_t>(DaysAgo(lastContact(pair.second))), pair.first);
        keys.push_back(MakeGroupUserKey(pair));
    }
    return keys;
}
