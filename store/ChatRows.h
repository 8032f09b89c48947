// Statements on the Chats table that the writers share.
#pragma once

#include <cstdint>
#include <string>

// 0 when the chat was added, 19 when a chat of that name exists.
int InsertChat(const std::wstring& name, const std::wstring& owner);

int SetChatCreationTime(int64_t chatId, double time);

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the name of a call's chat.
std::wstring NewGuidString();
