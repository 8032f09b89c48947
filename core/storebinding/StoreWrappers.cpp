#include "storebinding/StoreWrappers.h"

#include "storebinding/StoreCalls.h"
#include "util/Logging.h"
#include "util/TextConversions.h"


bool IsStoreLoaded()
{
    // The empty body leaves just the loaded test. The answer can be out of date once the lock is
    // released, so later calls still check for themselves.
    return WithLoadedStore([](const StoreExports&) {});
}

int64_t DBInsertMessage(const MessageRecord* record)
{
    // CallStore takes its result type from the fallback. A plain -1 would make it int and cut a
    // 64-bit id, so the type is spelled out.
    return CallStore(&StoreExports::InsertMessage, int64_t{-1}, record);
}

int64_t DBCreateNewChat(const NewChatRecord* record)
{
    return CallStore(&StoreExports::CreateNewChat, int64_t{-1}, record);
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
    // Stays -1 when the library or the export is missing; the two log lines tell these cases
    // apart.
    int32_t result = -1;
    bool loaded = WithLoadedStore([&](const StoreExports& store) {
        if (store.AddChatUsers)
            result = store.AddChatUsers(chatName, users);
        else
            LogPrintf("\r\n AddChatUsersFunc == NULL \r\n");
    });
    if (!loaded)
        LogPrintf("\r\n hinstLib == NULL \r\n");
    return result;
}

int32_t DBUpdateAllUsersLastMessageTime()
{
    return CallStore(&StoreExports::UpdateAllUsersLastMessageTime, -1);
}

int64_t DBDeleteMessage(int64_t messageId)
{
    return CallStore(&StoreExports::DeleteMessage, int64_t{0}, messageId, 0);
}

int32_t DBDeleteChat(int64_t chatId)
{
    // The export gets a pointer to this text, so it must be a local that outlives the call. Chat
    // 42 is passed as "42".
    std::wstring idText = Int64ToWString(chatId);
    return CallStore(&StoreExports::DeleteChat, -1, &idText);
}

void DBBeginTransaction()
{
    // Does nothing without the store; the 0 only fixes the result type, and the result is dropped.
    CallStore(&StoreExports::BeginTransaction, 0);
}

void DBCommit()
{
    CallStore(&StoreExports::Commit, 0);
}

int64_t DBGetChatIdByName(const std::wstring* chatName)
{
    return CallStore(&StoreExports::GetChatIdByName, int64_t{-1}, chatName);
}

bool DBConversationExists(const std::wstring* chatName)
{
    // Without the store the answer is the same as for an unknown chat.
    return CallStore(&StoreExports::ConversationExists, false, chatName);
}

int64_t DBGetChatIdForCallEvent(const ChatUserList* participants)
{
    // The fallback here is 0, not the -1 of the lookup by name, so callers must not share one test
    // for both.
    return CallStore(&StoreExports::GetChatIdForCallEvent, int64_t{0}, participants);
}

std::wstring DBGetChatNameById(int64_t chatId)
{
    // This export takes the id as a number, so there is no conversion to text.
    return CopyFromStore<std::wstring>(&StoreExports::GetChatNameById, chatId);
}

int64_t DBGetChatDate(int64_t chatId)
{
    std::wstring idText = Int64ToWString(chatId);
    return CallStore(&StoreExports::GetChatDate, int64_t{0}, &idText);
}

ChatDatesMap DBGetAllChatDates()
{
    return CopyFromStore<ChatDatesMap>(&StoreExports::GetAllChatDates);
}

TextList DBGetChatUsers(int64_t chatId)
{
    std::wstring idText = Int64ToWString(chatId);
    return CopyFromStore<TextList>(&StoreExports::GetChatUsers, &idText);
}

ChatUsersMap DBGetAllChatUsers(const std::wstring& ownHandle)
{
    return CopyFromStore<ChatUsersMap>(&StoreExports::GetAllChatUsers, &ownHandle);
}

ChatIdList DBGetChatsId(const TextList& handles)
{
    return CopyFromStore<ChatIdList>(&StoreExports::GetChatsId, &handles);
}

int64_t DBGetChatMessagesCountById(int64_t chatId)
{
    std::wstring idText = Int64ToWString(chatId);
    return CallStore(&StoreExports::GetChatMessagesCountById, int64_t{0}, &idText);
}

NamedValuesMap DBGetAllChatsInfoForImport()
{
    return CopyFromStore<NamedValuesMap>(&StoreExports::GetAllChatsInfoForImport);
}

int64_t DBGetLatestChatIdForUserByName(const std::wstring& handle)
{
    return CallStore(&StoreExports::GetLatestChatIdForUserByName, int64_t{-1}, &handle);
}

namespace {

// Proof that messages are stored: a chat that holds some, the newest first,
// where they nearly always are.
bool AnyChatHoldsMessages(const StoreExports& store)
{
    if (!store.GetAllChatDates || !store.GetChatMessagesCountById)
        return false;
    const ChatDatesMap* chats = store.GetAllChatDates();
    if (!chats)
        return false;
    for (auto chat = chats->rbegin(); chat != chats->rend(); ++chat) {
        const std::wstring idText = Int64ToWString(chat->first);
        if (store.GetChatMessagesCountById(&idText) > 0)
            return true;
    }
    return false;
}

}  // namespace

std::optional<bool> DBIsBaseEmpty()
{
    std::optional<bool> empty = false;
    WithLoadedStore([&](const StoreExports& store) {
        if (!store.IsBaseEmpty)
            return;
        if (store.IsBaseEmpty() != 0)
            empty = true;
        else if (!AnyChatHoldsMessages(store))
            empty.reset();
    });
    return empty;
}

int64_t DBGetMessageDate(const std::wstring* messageId)
{
    return CallStore(&StoreExports::GetMessageDate, int64_t{0}, messageId);
}

HistoryRows DBGetHistoryByChatsId(int64_t chatId)
{
    std::wstring idText = Int64ToWString(chatId);
    return CopyFromStore<HistoryRows>(&StoreExports::GetHistoryByChatsId, &idText, 0, 0);
}

HistoryRows DBGetHistoryByChatsIdFromMsgNumber(int64_t chatId, int64_t n)
{
    std::wstring idText = Int64ToWString(chatId);
    return CopyFromStore<HistoryRows>(&StoreExports::GetHistoryByChatsIdFromMsgNumber, &idText, 0, n);
}

HistoryRows DBGetHistoryByName(const std::wstring& text)
{
    return CopyFromStore<HistoryRows>(&StoreExports::GetHistoryByName, &text, 0, 0);
}

UserInfo DBGetUserInfo(const std::wstring& handle)
{
    // The copying template also serves a single record; without the store the caller gets a
    // default-built UserInfo.
    return CopyFromStore<UserInfo>(&StoreExports::GetUserInfo, &handle);
}

UserList DBGetUsersNames()
{
    return CopyFromStore<UserList>(&StoreExports::GetUsersNames);
}

UserList DBGetConversationUsers()
{
    return CopyFromStore<UserList>(&StoreExports::GetConversationUsers, 0);
}

int64_t DBGetUserLastContactTimestamp(const std::wstring& handle)
{
    return CallStore(&StoreExports::GetUserLastContactTimestamp, int64_t{0}, &handle);
}

NamedValuesMap DBGetAllUserLastContactTimestamps()
{
    return CopyFromStore<NamedValuesMap>(&StoreExports::GetAllUserLastContactTimestamps);
}

RecentUsersMap DBGetRecentGroupsUsers()
{
    return CopyFromStore<RecentUsersMap>(&StoreExports::GetRecentGroupsUsers);
}
