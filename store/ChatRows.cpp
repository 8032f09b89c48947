/*
 * Adds chat rows, sets their creation time and makes GUID names. InsertChat leaves the creation
 * time unset, so a writer looks up the new id and then calls SetChatCreationTime.
 */
#include "ChatRows.h"

#include "QueryRunner.h"

#include <windows.h>

#include <objbase.h>

int InsertChat(const std::wstring& name, const std::wstring& owner)
{
    return ExecuteQuery(nullptr, nullptr, L"insert into chats(name, owner) values(?, ?);",
                        {QueryParam(name), QueryParam(owner)});
}

int SetChatCreationTime(int64_t chatId, double time)
{
    return ExecuteQuery(nullptr, nullptr, L"update chats set creationtime = ? where id = ?;",
                        {QueryParam(time), QueryParam(chatId)});
}

std::wstring NewGuidString()
{
    GUID guid{};
    CoCreateGuid(&guid);
    // Room for the 38 characters of the braced form and the terminating null.
    wchar_t text[39] = {};
    StringFromGUID2(guid, text, 39);
    return text;
}
