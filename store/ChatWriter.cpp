// Creating the chat of a call, and recomputing the derived times after an import.
#include "ChatRows.h"
#include "ConvologStore.h"
#include "Lookups.h"
#include "QueryRunner.h"
#include "Schema.h"
#include "UserRows.h"

extern "C" int64_t WINAPI CreateNewChat(const NewChatRecord* record)
{
    if (!record)
        return -1;
    const std::wstring name = NewGuidString();
    // Members of a chat that was not stored would belong to no chat.
    if (InsertChat(name, record->owner) != SQLITE_OK)
        return -1;
    const int64_t chatId = FindChatIdByExactName(name);
    if (chatId == -1)
        return -1;
    for (const ChatUser& member : record->members) {
        AddChatUser(member.name, member.displayName, chatId);
        SetUserLastMessageTime(GetUserIdByName(member.name), record->time);
    }
    SetChatCreationTime(chatId, record->time);
    return chatId;
}

extern "C" int WINAPI UpdateAllUsersLastMessageTime()
{
    ExecuteQuery(nullptr, nullptr, kRecalcChatCreationTimes);
    return ExecuteQuery(nullptr, nullptr, kRecalcUsersLastMessageTimes);
}
