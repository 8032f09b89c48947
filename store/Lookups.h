// Lookups of users and chats that several exports share.
#pragma once

#include <cstdint>
#include <string>

// Users.id of the row whose name equals the handle exactly, or -1.
int64_t GetUserIdByName(const std::wstring& handle);

// The highest id of the chats whose name contains the text, LIKE's "%" and "_"
// keeping their meaning; -1 when none matches or the text is empty.
int64_t FindChatIdByName(const std::wstring& text);

// The id of the chat whose name equals the text exactly, or -1.
int64_t FindChatIdByExactName(const std::wstring& name);

// "%" + text + "%".
std::wstring ContainsPattern(const std::wstring& text);
