// Finding the chat of a call: the chat of today whose members are exactly the
// call's participants.
#include "ConvologStore.h"
#include "ExportArgs.h"
#include "Lookups.h"
#include "QueryRunner.h"

#include <ctime>

namespace {

bool IsToday(int64_t seconds)
{
    const std::time_t then = static_cast<std::time_t>(seconds);
    const std::time_t now = std::time(nullptr);
    std::tm thenFields{};
    std::tm nowFields{};
    if (localtime_s(&thenFields, &then) != 0 || localtime_s(&nowFields, &now) != 0)
        return false;
    // Year and day of year together name one local calendar day, so 23:59 yesterday fails even a
    // minute after midnight.
    return thenFields.tm_year == nowFields.tm_year && thenFields.tm_yday == nowFields.tm_yday;
}

// before: only chats created earlier than this OLE date, when given.
int64_t FindCallChat(const ChatUserList& participants, const double* before)
{
    std::vector<int64_t> userIds;
    for (const ChatUser& participant : participants)
        userIds.push_back(GetUserIdByName(participant.name));
    // A participant missing from users adds -1 to the ids but is still counted here. With no
    // participants this is 0, a count no group has, so the result stays -1.
    const int64_t memberCount = static_cast<int64_t>(participants.size());

    QueryParams params(userIds.begin(), userIds.end());
    params.push_back(QueryParam(memberCount));
    params.push_back(QueryParam(memberCount));
    // The first count wants as many matching members as participants, the second forbids anyone
    // else. For A and B (count 2), a chat of A, B and C passes the first with 2 but fails the
    // second with 3.
    std::wstring statement =
        L"select id from chats where id in (select chat_id from chatusers where user_id in (" +
        PlaceholderList(userIds.size()) +
        L") group by chat_id having count(*) = ?) and id in (select chat_id from chatusers group by chat_id "
        L"having count(*) = ?)";
    if (before) {
        statement += L" and creationtime < ?";
        params.push_back(QueryParam(*before));
    }
    statement += L" order by creationtime desc, id desc limit 1;";

    int64_t chatId = -1;
    ExecuteQuery(&chatId, ReadInt64Column, statement.c_str(), params);
    if (chatId > 0) {
        // Only the newest match is tested; when it is not from today, no older one is tried.
        const std::wstring chatIdText = std::to_wstring(chatId);
        if (!IsToday(GetChatDate(&chatIdText)))
            chatId = -1;
    }
    return chatId;
}

}  // namespace

extern "C" int64_t WINAPI GetChatIdForCallEvent(const ChatUserList* participants)
{
    return FindCallChat(ListArg(participants), nullptr);
}

extern "C" int64_t WINAPI GetChatIdForCallByTime(const ChatUserList* participants, double time)
{
    // The limit is strict, and the chat must still be from the current day, whatever day the given
    // time falls on.
    return FindCallChat(ListArg(participants), &time);
}
