// Statements on the Users and ChatUsers tables that the writers share.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Adds the handle, or sets the display name of the stored handle.
void AddOrUpdateUser(const std::wstring& handle, const std::wstring& displayName);

int UpdateUserDisplayName(const std::wstring& handle, const std::wstring& displayName);

// The stored display name; empty when the handle is not stored.
std::wstring GetUserDisplayName(const std::wstring& handle);

// Stores the handle (with its display name) and makes it a member of the
// chat; 19 when it was a member already.
int AddChatUser(const std::wstring& handle, const std::wstring& displayName, int64_t chatId);

// Every stored handle with its display name.
std::map<std::wstring, std::wstring> LoadUserNames();

int SetUserLastMessageTime(int64_t userId, double time);
int SetChatMembersLastMessageTime(int64_t chatId, double time);
