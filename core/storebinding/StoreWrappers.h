// The store client: the one typed way from the core and the browser to the
// store library. Each call takes StoreLock, checks that the library and its
// export are bound, passes chat and message ids as the decimal text the store
// expects, and returns a copy of any container the store owns. Without the
// library or the export each call gives the fallback it names. No other code
// reaches StoreExports.
#pragma once

#include "ConvologStore.h"

#include <cstdint>
#include <optional>
#include <string>

// True while the store library is loaded.
bool IsStoreLoaded();

// Writing. The stored message's id; -1 when nothing was stored.
int64_t DBInsertMessage(const MessageRecord* record);
// The new chat's id; -1 on failure.
int64_t DBCreateNewChat(const NewChatRecord* record);
// The store gets a copy of the list of its own.
void DBAddUsers(UserList users);
// -1 when the store is missing.
int32_t DBAddChatUsers(const std::wstring* chatName, IUserCollection* users);
// Recomputes every chat's creation time and every user's last message time; -1 without the store.
int32_t DBUpdateAllUsersLastMessageTime();
// 0 when nothing was deleted or the store is missing.
int64_t DBDeleteMessage(int64_t messageId);
// -1 when the store is missing.
int32_t DBDeleteChat(int64_t chatId);
// Use StoreTransaction rather than these two, so that the commit comes on every path.
void DBBeginTransaction();
void DBCommit();

// Chats. -1 when there is no such chat.
int64_t DBGetChatIdByName(const std::wstring* chatName);
bool DBConversationExists(const std::wstring* chatName);
// The chat of exactly these participants created today; 0 when the store is missing.
int64_t DBGetChatIdForCallEvent(const ChatUserList* participants);
// Empty when there is no such chat.
std::wstring DBGetChatNameById(int64_t chatId);
// Seconds since 1970; 0 when missing.
int64_t DBGetChatDate(int64_t chatId);
ChatDatesMap DBGetAllChatDates();
// The member handles of a chat.
TextList DBGetChatUsers(int64_t chatId);
// Every chat's member handles, as the store lists them for the user's own handle.
ChatUsersMap DBGetAllChatUsers(const std::wstring& ownHandle);
// The chats any of these users is a member of, oldest first.
ChatIdList DBGetChatsId(const TextList& handles);
int64_t DBGetChatMessagesCountById(int64_t chatId);
// Chat name to number of stored messages, for chats with at least one.
NamedValuesMap DBGetAllChatsInfoForImport();
// The newest chat the user is a member of; -1 when none.
int64_t DBGetLatestChatIdForUserByName(const std::wstring& handle);
// True when the store counted no message; false when a chat of it holds
// messages, or there is no library or export to ask, so that only a store that
// can tell leads to the import question. Nothing when its reads failed: the
// store answers "not empty" then too, and only a chat's messages prove it.
std::optional<bool> DBIsBaseEmpty();

// Messages. The stored time of a message given by its id as decimal text; 0 when missing.
int64_t DBGetMessageDate(const std::wstring* messageId);
// A chat's rows in stored order, the first marked as the chat's first.
HistoryRows DBGetHistoryByChatsId(int64_t chatId);
// Ten rows of a chat from row n on (fewer at its end).
HistoryRows DBGetHistoryByChatsIdFromMsgNumber(int64_t chatId, int64_t n);
// The rows of every chat whose name contains the text.
HistoryRows DBGetHistoryByName(const std::wstring& text);

// Users. An empty record with id -1 when the handle is not stored.
UserInfo DBGetUserInfo(const std::wstring& handle);
UserList DBGetUsersNames();
UserList DBGetConversationUsers();
// The newest message time of the user's chats.
int64_t DBGetUserLastContactTimestamp(const std::wstring& handle);
NamedValuesMap DBGetAllUserLastContactTimestamps();
// Users by whole days since their last message.
RecentUsersMap DBGetRecentGroupsUsers();
