/*
 * Writes users and chat memberships through single SQL statements, and reads back names where a
 * writer needs them. Adding a member runs in a fixed order: the user row is inserted or renamed,
 * its id is looked up by handle, and only then is the membership inserted with that id. Nothing
 * here opens a transaction, so grouping several writes is up to the caller. Functions that return
 * an int pass on SQLite's result code.
 */
#include "UserRows.h"

#include "Lookups.h"
#include "QueryRunner.h"

namespace {

void ReadUserNameRow(void* context, sqlite3_stmt* statement)
{
    // The context must be exactly this map type, since the cast from void* checks nothing.
    auto& names = *static_cast<std::map<std::wstring, std::wstring>*>(context);
    names[ColumnText(statement, 0)] = ColumnText(statement, 1);
}

}  // namespace

void AddOrUpdateUser(const std::wstring& handle, const std::wstring& displayName)
{
    // The insert is tried without a lookup first; the table's own constraint tells whether the
    // handle is there already.
    const int result = ExecuteQuery(nullptr, nullptr, L"insert into users(name, displayname) values(?, ?);",
                                    {QueryParam(handle), QueryParam(displayName)});
    // A constraint refusal is taken to mean a stored handle, which then gets the new display name.
    // Other errors end here unreported, because the function returns nothing.
    if (result == SQLITE_CONSTRAINT)
        UpdateUserDisplayName(handle, displayName);
}

int UpdateUserDisplayName(const std::wstring& handle, const std::wstring& displayName)
{
    // The parameters follow the question marks, not the function's arguments: the display name is
    // bound first, the handle second.
    return ExecuteQuery(nullptr, nullptr, L"update users set displayname = ? where name = ?;",
                        {QueryParam(displayName), QueryParam(handle)});
}

std::wstring GetUserDisplayName(const std::wstring& handle)
{
    // Stays empty when no row comes back, so an unknown handle and an empty stored name look the
    // same to the caller.
    std::wstring displayName;
    ExecuteQuery(&displayName, ReadTextColumn, L"select displayname from users where name = ?;", {QueryParam(handle)});
    return displayName;
}

int AddChatUser(const std::wstring& handle, const std::wstring& displayName, int64_t chatId)
{
    AddOrUpdateUser(handle, displayName);
    // AddOrUpdateUser reports no result, so this lookup is also the check that the user really is
    // stored.
    const int64_t userId = GetUserIdByName(handle);
    // A membership of no stored user would make the chat's member count wrong.
    if (userId == -1)
        return SQLITE_ERROR;
    return ExecuteQuery(nullptr, nullptr, L"insert into chatusers(chat_id, user_id) values(?, ?);",
                        {QueryParam(chatId), QueryParam(userId)});
}

std::map<std::wstring, std::wstring> LoadUserNames()
{
    std::map<std::wstring, std::wstring> names;
    ExecuteQuery(&names, ReadUserNameRow, L"select name, displayname from users;");
    return names;
}

int SetUserLastMessageTime(int64_t userId, double time)
{
    return ExecuteQuery(nullptr, nullptr, L"update users set lastmessagetime = ? where id = ?;",
                        {QueryParam(time), QueryParam(userId)});
}

int SetChatMembersLastMessageTime(int64_t chatId, double time)
{
    // ChatUsers has no index on chat_id; asking per user goes through its
    // primary key instead of scanning every membership of every chat.
    return ExecuteQuery(nullptr, nullptr,
                        L"update users set lastmessagetime = ? where exists "
                        L"(select 1 from chatusers where user_id = users.id and chat_id = ?);",
                        {QueryParam(time), QueryParam(chatId)});
}
