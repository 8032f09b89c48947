#include "storebinding/StoreWrappers.h"

#include "storebinding/StoreBinding.h"

#include <cstdio>

int64_t DBInsertMessage(const MessageRecord* record)
{
    return CallStore(&StoreExports::InsertMessage, int64_t{-1}, record);
}

int64_t DBCreateNewChat(const NewChatRecord* record)
{
    return CallStore(&StoreExports::CreateNewChat, int64_t{-1}, record);
}

int64_t DBGetChatIdByName(const std::wstring* chatName)
{
    return CallStore(&StoreExports::GetChatIdByName, int64_t{-1}, chatName);
}

bool DBConversationExists(const std::wstring* chatName)
{
    return CallStore(&StoreExports::ConversationExists, false, chatName);
}

void DBAddUsers(UserList users)
{
    WithLoadedStore([&](const StoreExports& store) {
        if (store.AddUsers)
            store.AddUsers(&users);
    });
}

int32_t DBAddChatUsers(const std::wstring* chatName, IUserCollection* users)
{
    int32_t result = -1;
    bool loaded = WithLoadedStore([&](const StoreExports& store) {
        if (store.AddChatUsers)
            result = store.AddChatUsers(chatName, users);
        else
            printf("\r\n AddChatUsersFunc == NULL \r\n");
    });
    if (!loaded)
        printf("\r\n hinstLib == NULL \r\n");
    return result;
}

int64_t DBGetMessageDate(const std::wstring* messageId)
{
    return CallStore(&StoreExports::GetMessageDate, int64_t{0}, messageId);
}

int64_t DBGetChatIdForCallEvent(const ChatUserList* participants)
{
    return CallStore(&StoreExports::GetChatIdForCallEvent, int64_t{0}, participants);
}

void DBBeginTransaction()
{
    CallStore(&StoreExports::BeginTransaction, 0);
}

void DBCommit()
{
    CallStore(&StoreExports::Commit, 0);
}

NamedValuesMap DBGetAllChatsInfoForImport()
{
    return CopyFromStore<NamedValuesMap>(&StoreExports::GetAllChatsInfoForImport);
}

void DBUpdateAllUsersLastMessageTime()
{
    CallStore(&StoreExports::UpdateAllUsersLastMessageTime, 0);
}

RecentUsersMap DBGetRecentGroupsUsers()
{
    return CopyFromStore<RecentUsersMap>(&StoreExports::GetRecentGroupsUsers);
}
