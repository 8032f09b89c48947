// Large histories as users keep them, written straight into a store database
// so benchmarks can read the same chats laid out in the file in different
// orders. Whatever the layout, the file holds the same users, chats, messages
// and times; only the order of the rows in the file differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every chat is one day's conversation of "me" with one contact; the history
// ends on the day the file is built, so its last year counts as recent.
struct HistoryShape {
    const char* name;  // in file names and printouts
    int chatMessages;  // messages in every chat
    int contacts;      // "contact.000", "contact.001", ...
};

// Live recording opens one chat per conversation per day: years of daily
// conversations with a few hundred contacts make many small chats.
constexpr HistoryShape kManySmallChats{"chats-of-100-among-200", 100, 200};
constexpr HistoryShape kFewLargeChats{"chats-of-1000-among-20", 1000, 20};

// Conversations of one day that run at once, in the live layout.
constexpr int kChatsPerDay = 4;

enum class HistoryLayout {
    // Chat after chat, as an import writes them.
    Contiguous,
    // The day's conversations alternating message by message, day after day,
    // as live recording writes them.
    Live,
    // Every chat spread over the whole file: the first message of every chat,
    // then the second of every chat, and so on, the chats shuffled each time.
    Extreme,
};

// What the benchmarks read: every shape at both sizes in every layout.
constexpr HistoryShape kHistoryShapes[] = {kManySmallChats, kFewLargeChats};
constexpr int64_t kHistorySizes[] = {1000000, 2000000};
constexpr HistoryLayout kHistoryLayouts[] = {HistoryLayout::Contiguous, HistoryLayout::Live, HistoryLayout::Extreme};

const char* LayoutName(HistoryLayout layout);

// The contacts' handles, for the store's queries by member.
std::vector<std::wstring> HistoryContacts(const HistoryShape& shape);

// Writes a new store database at path (replacing any file there) holding
// messages messages in chats of the shape, the last chat shorter when they do
// not divide evenly. The schema is made by the store library in the program's
// folder, which must not be loaded in this process at the time. False when
// the file could not be made.
bool BuildHistory(const HistoryShape& shape, HistoryLayout layout, int64_t messages, const std::wstring& path);

// The file BuildHistory makes for these arguments, kept in the folder
// "histories" beside the program and built only when it is not there yet;
// empty when it could not be made. Callers only read it.
std::wstring CachedHistory(const HistoryShape& shape, HistoryLayout layout, int64_t messages);
