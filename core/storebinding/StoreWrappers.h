// The locked calls of the store that recording and the history window share.
// Each returns its fallback when the store library or the export is missing.
#pragma once

#include "ConvologStore.h"

#include <cstdint>
#include <string>

// The stored message's id; -1 when nothing was stored.
int64_t DBInsertMessage(const MessageRecord* record);
// The new chat's id; -1 on failure.
int64_t DBCreateNewChat(const NewChatRecord* record);
// -1 when there is no such chat.
int64_t DBGetChatIdByName(const std::wstring* chatName);
bool DBConversationExists(const std::wstring* chatName);
// The store gets a copy of the list of its own.
void DBAddUsers(UserList users);
// -1 when the store is missing.
int32_t DBAddChatUsers(const std::wstring* chatName, IUserCollection* users);
// The stored time of a message given by its id as decimal text; 0 when missing.
int64_t DBGetMessageDate(const std::wstring* messageId);
// The chat of exactly these participants created today; 0 when the store is missing.
int64_t DBGetChatIdForCallEvent(const ChatUserList* participants);
void DBBeginTransaction();
void DBCommit();
// Chat name -> number of messages stored under it; empty when missing.
NamedValuesMap DBGetAllChatsInfoForImport();
void DBUpdateAllUsersLastMessageTime();
// Whole days since the last message -> the users heard from then; empty when missing.
RecentUsersMap DBGetRecentGroupsUsers();
