// One user, all users, and the users by the time of their last contact.
#include "ConvologStore.h"
#include "DaysAgo.h"
#include "ExportArgs.h"
#include "QueryRunner.h"
#include "ResultContainers.h"
#include "RowReaders.h"
#include "StoreValues.h"

namespace {

// The recent-contacts menu shows users of the last year only.
constexpr int64_t kRecentDays = 365;

// Takes the columns in the order handle, lastmessagetime, and keys the map by handle.
void ReadUserLastContactRow(void* context, sqlite3_stmt* statement)
{
    (*static_cast<NamedValuesMap*>(context))[ColumnText(statement, 0)] =
        VariantTimeToTime(ColumnDouble(statement, 1));
}

// Expects the columns id, name, displayname, lastmessagetime, an order of its own: the other user
// queries here select the id last.
void ReadRecentUserRow(void* context, sqlite3_stmt* statement)
{
    // The age is worked out first, so a row that is left out costs no string copies.
    const int64_t days = DaysAgo(VariantTimeToTime(ColumnDouble(statement, 3)));
    // Both ends are kept: day 0 and day 365 pass, day 366 and a negative count are dropped.
    if (days < 0 || days > kRecentDays)
        return;
    UserInfo user;
    user.id = ColumnInt64(statement, 0);
    user.name = ColumnText(statement, 1);
    user.displayName = ColumnText(statement, 2);
    // The menu needs something to show, so a user without a display name goes by the handle.
    if (user.displayName.empty())
        user.displayName = user.name;
    (*static_cast<RecentUsersMap*>(context))[static_cast<int32_t>(days)].push_back(std::move(user));
}

// Both list exports come through here and fill the same container, so a call to either one
// replaces what the other returned.
const UserList* ReadAllUsers()
{
    UserList& users = Results().userList;
    users.clear();
    ExecuteQuery(&users, ReadUserRow, L"select name, displayname, id from users order by name desc;");
    return &users;
}

}  // namespace

extern "C" const UserInfo* WINAPI GetUserInfo(const std::wstring* handle)
{
    UserInfo& user = Results().userRecord;
    // The reset is what an unknown handle returns: no row overwrites it, so the caller gets a
    // record with empty names and id -1, not a null pointer.
    user = UserInfo{};
    ExecuteQuery(&user, ReadUserInfoRow, L"select name, displayname, id from users where name = ?;",
                 {QueryParam(TextArg(handle))});
    return &user;
}

extern "C" const UserList* WINAPI GetUsersNames()
{
    return ReadAllUsers();
}

extern "C" const UserList* WINAPI GetConversationUsers(int)
{
    return ReadAllUsers();
}

extern "C" int64_t WINAPI GetUserLastContactTimestamp(const std::wstring* handle)
{
    // The maximum is fetched as text into the shared chatName string, so a pointer to that string
    // handed out earlier shows this value afterwards.
    std::wstring& timeText = Results().chatName;
    timeText.clear();
    ExecuteQuery(&timeText, ReadTextColumn,
                 L"select max(skype_timestamp) from messages where chat_id in (select chat_id from chatusers "
                 L"where user_id = (select id from users where name = ?));",
                 {QueryParam(TextArg(handle))});
    return VariantTimeToTime(ParseStoredTime(timeText));
}

extern "C" const NamedValuesMap* WINAPI GetAllUserLastContactTimestamps()
{
    NamedValuesMap& times = Results().namedValues;
    times.clear();
    ExecuteQuery(&times, ReadUserLastContactRow, L"select name, lastmessagetime from users;");
    return &times;
}

extern "C" const RecentUsersMap* WINAPI GetRecentGroupsUsers()
{
    RecentUsersMap& groups = Results().recentUsers;
    groups.clear();
    // Rows arrive newest first and are appended, so the users under one day count stay in that
    // order; a contact three days ago lands under key 3.
    ExecuteQuery(&groups, ReadRecentUserRow,
                 L"select id, name, displayname, lastmessagetime from users order by lastmessagetime desc;");
    return &groups;
}
