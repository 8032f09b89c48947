// The message rows of a chat, of a window of it, and of chats found by name.
#include "ConvologStore.h"
#include "ExportArgs.h"
#include "Lookups.h"
#include "QueryRunner.h"
#include "ResultContainers.h"
#include "RowReaders.h"
#include "StoreValues.h"

#include <limits>

namespace {

// Columns in ReadHistoryRow's order, without the type; a message whose chat
// row is gone is not shown.
#define HISTORY_COLUMNS \
    L"users.name, messages.body, messages.skype_timestamp, messages.chat_id, messages.id, messages.skype_id"
#define HISTORY_SOURCE                                   \
    L" from messages join chats on chats.id = messages.chat_id" \
    L" left join users on users.id = messages.sender_id"
#define HISTORY_ORDER L" order by messages.chat_id, messages.skype_timestamp, messages.id"

// n + 10 without overflow, and never below 0: SQLite reads a negative limit as none.
int64_t WindowEnd(int64_t n)
{
    constexpr int64_t kWindow = 10;
    if (n > std::numeric_limits<int64_t>::max() - kWindow)
        return std::numeric_limits<int64_t>::max();
    return n + kWindow < 0 ? 0 : n + kWindow;
}

}  // namespace

extern "C" const HistoryRows* WINAPI GetHistoryByChatsId(const std::wstring* chatId, int, int)
{
    HistoryRows& rows = Results().historyRows;
    rows.clear();
    ExecuteQuery(&rows, ReadHistoryRow,
                 L"select " HISTORY_COLUMNS L", messages.type" HISTORY_SOURCE L" where messages.chat_id = ?"
                 HISTORY_ORDER L";",
                 {IdParam(TextArg(chatId))});
    if (!rows.empty())
        rows.front().kind |= HistoryRowFirstOfChat;
    return &rows;
}

extern "C" const HistoryRows* WINAPI GetHistoryByChatsIdFromMsgNumber(const std::wstring* chatId, int, int64_t n)
{
    HistoryRows& rows = Results().historyRows;
    rows.clear();
    // The last ten of the chat's first n + 10 messages, in time order; the
    // type is not read, so every row is a plain message row.
    ExecuteQuery(&rows, ReadHistoryRow,
                 L"select * from (select * from (select " HISTORY_COLUMNS HISTORY_SOURCE
                 L" where messages.chat_id = ?" HISTORY_ORDER L" limit ?)"
                 L" order by skype_timestamp desc, id desc limit 10)"
                 L" order by skype_timestamp, id;",
                 {IdParam(TextArg(chatId)), QueryParam(WindowEnd(n))});
    return &rows;
}

extern "C" const HistoryRows* WINAPI GetHistoryByName(const std::wstring* text, int, int)
{
    HistoryRows& rows = Results().historyRows;
    rows.clear();
    if (TextArg(text).empty())
        return &rows;
    const std::wstring pattern = ContainsPattern(*text);
    ExecuteQuery(&rows, ReadHistoryRow,
                 L"select " HISTORY_COLUMNS HISTORY_SOURCE L" where chats.name like ?" HISTORY_ORDER L";",
                 {QueryParam(pattern)});
    return &rows;
}
