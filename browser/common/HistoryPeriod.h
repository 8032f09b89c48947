// What "Clear history" asks about, as the navigation panel names it: every
// chat of the shown contacts, those of a year, a month or a day of the dates
// tree, or one chat of it. The window finds the chats in the store, so those
// the tree does not list yet are among them.
#pragma once

#include <cstdint>
#include <string>

struct HistoryPeriod {
    // The start that the date texts ("%Y-%m-%d %H:%M:%S", local time) of the
    // period's chats share: empty for every chat, else "2011", "2011-11" or
    // "2011-11-14".
    std::wstring datePrefix;
    // One chat instead, by the id its dates-tree item carries; 0 for none.
    int64_t chatId = 0;

    // Whether the chat, whose date text that is, belongs to the period.
    bool Holds(int64_t chat, const std::wstring& dateText) const
    {
        if (chatId > 0)
            return chat == chatId;
        return dateText.compare(0, datePrefix.size(), datePrefix) == 0;
    }
};
