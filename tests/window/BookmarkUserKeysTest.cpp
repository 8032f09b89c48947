// A bookmark's contacts under the date group that holds them today.
#include "window/BookmarkUserKeys.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(BookmarkUserKeys, DateGroupKeysMoveToTheContactsPresentGroupAndOthersStay)
{
    const int64_t now = static_cast<int64_t>(time(nullptr));
    const auto lastContact = [now](const std::wstring& handle) -> int64_t {
        if (handle == L"alice")
            return now - 86400;  // yesterday
        if (handle == L"bob")
            return now - 40 * 86400;
        return 0;  // never: 1970, more than a year ago
    };
    const std::vector<std::wstring> keys =
        CurrentUserKeys({ L"Today:alice", L"Today:bob", L"Friends:alice", L"Older than 1 week:carol", L"Work:" },
                        lastContact);
    EXPECT_EQ(keys, (std::vector<std::wstring>{ L"Yesterday:alice", L"Older than 1 month:bob", L"Friends:alice",
                                                L"Older than 1 year:carol", L"Work:" }));
}
