// Chat ids by member or name, and a chat's name, date, members and counts.
#include "Connection.h"
#include "ConvologStore.h"
#include "ExportArgs.h"
#include "Lookups.h"
#include "QueryRunner.h"
#include "ResultContainers.h"
#include "StoreValues.h"

namespace {

void ReadChatDateRow(void* context, sqlite3_stmt* statement)
{
    (*static_cast<ChatDatesMap*>(context))[ColumnInt64(statement, 0)] = VariantTimeToTime(ColumnDouble(statement, 1));
}

// Column 1 is the chat, column 0 the member's name. The first row of a chat creates its empty list
// through operator[], and later rows append to it.
void ReadChatUserRow(void* context, sqlite3_stmt* statement)
{
    (*static_cast<ChatUsersMap*>(context))[ColumnInt64(statement, 1)].push_back(ColumnText(statement, 0));
}

void ReadChatMessageCountRow(void* context, sqlite3_stmt* statement)
{
    (*static_cast<NamedValuesMap*>(context))[ColumnText(statement, 0)] = ColumnInt64(statement, 1);
}

}  // namespace

extern "C" const ChatIdList* WINAPI GetChatsId(const TextList* handles)
{
    // The list belongs to Results() and is refilled in place, so a caller that needs the ids after
    // the next call must copy them.
    ChatIdList& ids = Results().chatIds;
    ids.clear();
    const TextList& names = ListArg(handles);
    QueryParams params(names.begin(), names.end());
    // One matching member is enough. Because the memberships sit in a subquery instead of a join,
    // a chat in which several of the handles take part is still listed once.
    const std::wstring statement =
        L"select id from chats where id in (select chatusers.chat_id from chatusers join users on users.id = "
        L"chatusers.user_id where users.name in (" +
        PlaceholderList(names.size()) + L")) order by creationtime, id;";
    ExecuteQuery(nullptr, nullptr, L"begin;");
    ExecuteQuery(&ids, AppendInt64Column, statement.c_str(), params);
    ExecuteQuery(nullptr, nullptr, L"end;");
    return &ids;
}

extern "C" int64_t WINAPI GetChatIdByName(const std::wstring* text)
{
    return FindChatIdByName(TextArg(text));
}

extern "C" const std::wstring* WINAPI GetChatNameById(int64_t chatId)
{
    std::wstring& name = Results().chatName;
    // Without this, an id that finds no chat would return the name left by an earlier call.
    name.clear();
    ExecuteQuery(&name, ReadTextColumn, L"select name from chats where id = ?;", {QueryParam(chatId)});
    return &name;
}

// A chat that could not be looked up is not taken for a new one, whose
// message the writer would mark as the chat's first. Without a connection there is none.
extern "C" bool WINAPI ConversationExists(const std::wstring* chatName)
{
    unsigned char exists = 0;
    if (ExecuteQuery(&exists, ReadBoolColumn, L"select count(*) from chats where name = ?;",
                     {QueryParam(TextArg(chatName))}) != SQLITE_OK)
        return Connection() != nullptr;
    return exists != 0;
}

extern "C" int64_t WINAPI GetChatDate(const std::wstring* chatId)
{
    // Stays -1.0, the OLE date of 29 December 1899, when no chat has this id, and is then
    // converted like a stored time.
    double creationTime = -1.0;
    ExecuteQuery(&creationTime, ReadDoubleColumn, L"select creationtime from chats where id = ?;",
                 {IdParam(TextArg(chatId))});
    return VariantTimeToTime(creationTime);
}

extern "C" const ChatDatesMap* WINAPI GetAllChatDates()
{
    ChatDatesMap& dates = Results().chatDates;
    dates.clear();
    ExecuteQuery(&dates, ReadChatDateRow, L"select id, creationtime from chats;");
    return &dates;
}

extern "C" const TextList* WINAPI GetChatUsers(const std::wstring* chatId)
{
    // GetSessionsDates fills this same list, so a call to either function replaces what the other
    // returned.
    TextList& names = Results().textList;
    names.clear();
    ExecuteQuery(&names, AppendTextColumn,
                 L"select users.name from users join chatusers on chatusers.user_id = users.id "
                 L"where chatusers.chat_id = ? order by users.id;",
                 {IdParam(TextArg(chatId))});
    return &names;
}

extern "C" const ChatUsersMap* WINAPI GetAllChatUsers(const std::wstring* handle)
{
    ChatUsersMap& members = Results().chatUsers;
    members.clear();
    const int64_t userId = GetUserIdByName(TextArg(handle));
    // Leaves out the handle's own memberships, so each chat lists the other members, and a chat
    // with no one else gets no entry. It does not restrict the result to chats the handle takes
    // part in.
    ExecuteQuery(&members, ReadChatUserRow,
                 L"select users.name, chatusers.chat_id from chatusers join users on users.id = chatusers.user_id "
                 L"where chatusers.user_id <> ? order by chatusers.chat_id, users.id;",
                 {QueryParam(userId)});
    return &members;
}

extern "C" int64_t WINAPI GetChatMessagesCountById(const std::wstring* chatId)
{
    int64_t count = 0;
    ExecuteQuery(&count, ReadInt64Column, L"select count(*) from messages where chat_id = ?;",
                 {IdParam(TextArg(chatId))});
    return count;
}

extern "C" const NamedValuesMap* WINAPI GetAllChatsInfoForImport()
{
    NamedValuesMap& counts = Results().namedValues;
    counts.clear();
    // The inner join starts from messages, so a chat without any is absent from the map instead of
    // appearing with 0.
    ExecuteQuery(&counts, ReadChatMessageCountRow,
                 L"select chats.name, count(*) from messages join chats on chats.id = messages.chat_id "
                 L"group by messages.chat_id;");
    return &counts;
}

extern "C" const TextList* WINAPI GetSessionsDates(const std::wstring* text, int, int)
{
    TextList& dates = Results().textList;
    dates.clear();
    // An empty text would become the pattern "%%" and match every named chat. A null pointer
    // counts as empty here too, so *text below is reached only with a real string.
    if (TextArg(text).empty())
        return &dates;
    TextList chatIds;
    const std::wstring pattern = ContainsPattern(*text);
    ExecuteQuery(&chatIds, AppendTextColumn, L"select id from chats where name like ? order by id;",
                 {QueryParam(pattern)});
    // The chat's earliest message by skype_timestamp is chosen, but the date returned is that
    // row's timestamp column. A chat without messages adds nothing, so positions in the list need
    // not line up with the chats found.
    for (const std::wstring& chatId : chatIds)
        ExecuteQuery(&dates, AppendTextColumn,
                     L"select datetime(timestamp) from messages where chat_id = ? "
                     L"order by skype_timestamp, id limit 1;",
                     {IdParam(chatId)});
    return &dates;
}

extern "C" int64_t WINAPI GetLatestChatIdForUser(int64_t userId)
{
    int64_t chatId = -1;
    // Chats created at the same time are decided by the higher id, which keeps the answer the same
    // from call to call.
    ExecuteQuery(&chatId, ReadInt64Column,
                 L"select chats.id from chats join chatusers on chatusers.chat_id = chats.id "
                 L"where chatusers.user_id = ? order by chats.creationtime desc, chats.id desc limit 1;",
                 {QueryParam(userId)});
    return chatId;
}

extern "C" int64_t WINAPI GetLatestChatIdForUserByName(const std::wstring* handle)
{
    return GetLatestChatIdForUser(GetUserIdByName(TextArg(handle)));
}

extern "C" int64_t WINAPI GetMessageDate(const std::wstring* messageId)
{
    // Borrows the string that GetChatNameById returns, so a name obtained there is overwritten by
    // this call. When no message has the id, the text stays empty and is parsed as such.
    std::wstring& timeText = Results().chatName;
    timeText.clear();
    ExecuteQuery(&timeText, ReadTextColumn, L"select skype_timestamp from messages where id = ?;",
                 {IdParam(TextArg(messageId))});
    return VariantTimeToTime(ParseStoredTime(timeText));
}
