// Deleting messages and chats, and keeping the derived times right.
#include "ConvologStore.h"
#include "ExportArgs.h"
#include "QueryRunner.h"
#include "StoreValues.h"

namespace {

// creationtime = the chat's earliest message time (0.0 without messages); a
// failed read leaves the stored value alone.
void RecalcChatCreationTime(int64_t chatId)
{
    double earliest = 0.0;
    if (ExecuteQuery(&earliest, ReadDoubleColumn, L"select min(skype_timestamp) from messages where chat_id = ?;",
                     {QueryParam(chatId)}) != SQLITE_OK)
        return;
    ExecuteQuery(nullptr, nullptr, L"update chats set creationtime = ? where id = ?;",
                 {QueryParam(earliest), QueryParam(chatId)});
}

// One statement, so a failed read changes nothing.
void RecalcChatUsersLastMessageTime(int64_t chatId)
{
    ExecuteQuery(nullptr, nullptr,
                 L"update users set lastmessagetime = (select max(skype_timestamp) from messages where chat_id in "
                 L"(select chat_id from chatusers where user_id = users.id)) "
                 L"where id in (select user_id from chatusers where chat_id = ?);",
                 {QueryParam(chatId)});
}

// Messages and memberships go before the chat: a chat row whose delete failed
// can be deleted again, messages left without their chat could not.
int DeleteChatRows(const QueryParam& chatId)
{
    static const wchar_t* const statements[] = {
        L"delete from messages where chat_id = ?;",
        L"delete from chatusers where chat_id = ?;",
        L"delete from chats where id = ?;",
    };
    for (const wchar_t* statement : statements) {
        const int result = ExecuteQuery(nullptr, nullptr, statement, {chatId});
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

// The chat of a stored message; false when there is no such message. A stored
// chat_id can itself be -1 (rows that older versions left without a chat), so
// -1 cannot stand for "not found".
bool FindMessageChat(int64_t messageId, int64_t& chatId)
{
    std::vector<int64_t> chatIds;
    ExecuteQuery(&chatIds, AppendInt64Column, L"select chat_id from messages where id = ?;", {QueryParam(messageId)});
    if (chatIds.empty())
        return false;
    chatId = chatIds.front();
    return true;
}

}  // namespace

extern "C" int64_t WINAPI DeleteMessage(int64_t messageId, int)
{
    int64_t chatId = -1;
    if (!FindMessageChat(messageId, chatId))
        return 0;
    ExecuteQuery(nullptr, nullptr, L"delete from messages where id = ?;", {QueryParam(messageId)});
    RecalcChatCreationTime(chatId);
    RecalcChatUsersLastMessageTime(chatId);

    // Only a count that was read may remove the chat with what it still holds.
    int64_t remaining = 0;
    if (ExecuteQuery(&remaining, ReadInt64Column, L"select count(*) from messages where chat_id = ?;",
                     {QueryParam(chatId)}) == SQLITE_OK &&
        remaining == 0)
        DeleteChatRows(QueryParam(chatId));
    return remaining;
}

extern "C" int WINAPI DeleteChat(const std::wstring* chatId)
{
    return DeleteChatRows(IdParam(TextArg(chatId)));
}
