/*
 * Turns user and chat names into row ids with bound parameters. Each lookup starts from -1, which
 * remains when the query delivers no row.
 */
#include "Lookups.h"

#include "QueryRunner.h"

int64_t GetUserIdByName(const std::wstring& handle)
{
    int64_t id = -1;
    ExecuteQuery(&id, ReadInt64Column, L"select id from users where name = ?;", {QueryParam(handle)});
    return id;
}

std::wstring ContainsPattern(const std::wstring& text)
{
    return L"%" + text + L"%";
}

int64_t FindChatIdByName(const std::wstring& text)
{
    // An empty text would match every chat.
    if (text.empty())
        return -1;
    int64_t id = -1;
    const std::wstring pattern = ContainsPattern(text);
    // Of several matches the highest id wins: if chats 4 and 9 both contain the text, 9 is
    // returned.
    ExecuteQuery(&id, ReadInt64Column, L"select id from chats where name like ? order by id desc limit 1;",
                 {QueryParam(pattern)});
    return id;
}

int64_t FindChatIdByExactName(const std::wstring& name)
{
    int64_t id = -1;
    ExecuteQuery(&id, ReadInt64Column, L"select id from chats where name = ?;", {QueryParam(name)});
    return id;
}
