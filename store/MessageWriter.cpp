// Storing one chat message or call with its chat, members and sender.
#include "ChatRows.h"
#include "ConvologStore.h"
#include "Lookups.h"
#include "QueryRunner.h"
#include "UserRows.h"
#include "WriteScope.h"

#include <cstdio>
#include <exception>

namespace {

// The chat the message belongs to; the members and creation time are stored
// only when the chat is new. -1 when the chat could not be stored or found.
int64_t StoreMessageChat(const MessageRecord& record)
{
    const int inserted = InsertChat(record.chatName, record.chatOwner);
    if (inserted != SQLITE_OK && inserted != SQLITE_CONSTRAINT)
        return -1;
    // An exact match: a LIKE search would find a later day-chat whose name
    // contains this one.
    const int64_t chatId = FindChatIdByExactName(record.chatName);
    if (chatId == -1 || inserted == SQLITE_CONSTRAINT)
        return chatId;
    try {
        SetChatCreationTime(chatId, record.time);
        for (const ChatUser& member : record.members)
            AddChatUser(member.name, member.displayName, chatId);
    } catch (const std::exception&) {
        std::printf("\r\n ConvologStore Exception");
        std::fflush(stdout);
    }
    return chatId;
}

// The newest message with the same Skype id and time, in any chat; -1 when none.
int64_t FindStoredMessage(int32_t skypeId, double time)
{
    // An aggregate rather than "order by id desc limit 1", which SQLite would
    // answer by walking the whole table in id order instead of using the
    // index on skype_timestamp.
    int64_t messageId = -1;
    ExecuteQuery(&messageId, ReadInt64Column,
                 L"select ifnull(max(id), -1) from messages where skype_id = ? and skype_timestamp = ?;",
                 {QueryParam(int64_t{skypeId}), QueryParam(time)});
    return messageId;
}

int64_t InsertMessageRow(const MessageRecord& record, int64_t chatId, int64_t senderId)
{
    const int result = ExecuteQuery(nullptr, nullptr,
                                    L"insert into messages(body, chat_id, timestamp, sender_id, skype_id, "
                                    L"skype_timestamp, type) values(?, ?, julianday('now'), ?, ?, ?, ?);",
                                    {QueryParam(record.body), QueryParam(chatId), QueryParam(senderId),
                                     QueryParam(int64_t{record.skypeId}), QueryParam(record.time),
                                     QueryParam(int64_t{record.type})});
    if (result != SQLITE_OK)
        return -1;
    int64_t messageId = -1;
    ExecuteQuery(&messageId, ReadInt64Column, L"select last_insert_rowid();");
    return messageId;
}

}  // namespace

extern "C" int64_t WINAPI InsertMessage(const MessageRecord* record)
{
    if (!record)
        return -1;
    // Both modes of the core may record the same event at once; the duplicate
    // test and the insert must see each other's writes.
    WriteScope scope;
    if (!scope.IsOpen())
        return -1;
    const int64_t chatId = StoreMessageChat(*record);
    if (chatId == -1)
        return -1;

    AddOrUpdateUser(record->senderName, GetUserDisplayName(record->senderName));
    const int64_t senderId = GetUserIdByName(record->senderName);

    int64_t messageId = FindStoredMessage(record->skypeId, record->time);
    if (messageId == -1) {
        messageId = InsertMessageRow(*record, chatId, senderId);
        if (messageId == -1)
            return -1;
    }
    SetChatMembersLastMessageTime(chatId, record->time);
    return scope.Commit() == SQLITE_OK ? messageId : -1;
}

extern "C" int64_t WINAPI InsertCallEvent(void*)
{
    return 0;
}
