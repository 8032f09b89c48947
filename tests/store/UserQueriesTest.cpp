// Users by handle, all users, and their last contact times.
#include "HistoryFixture.h"

namespace {

// Users are inserted directly rather than by storing messages, so a test can give a row a null or
// empty column and choose its last message time freely.
class UserQueriesTest : public HistoryFixture {
protected:
    // Only name is put in quotes here. The other two arguments are pasted in as SQL, so a caller
    // writes "'Alice'" for a text and "null" for no value. Ids are not given: the expectations
    // count on the first row added getting 1, the next 2.
    void AddUser(const std::string& name, const std::string& displayName, const std::string& lastMessageTime)
    {
        raw().Exec("insert into users(name, displayname, lastmessagetime) values('" + name + "', " + displayName +
                   ", " + lastMessageTime + ");");
    }
    std::vector<std::wstring> Names(const UserList& users)
    {
        std::vector<std::wstring> names;
        for (const UserInfo& user : users)
            names.push_back(user.name + L"/" + user.displayName + L"/" + std::to_wstring(user.id));
        return names;
    }
};

TEST_F(UserQueriesTest, UserInfoFallsBackToTheHandle)
{
    AddUser("alice", "'Alice'", "null");
    AddUser("bob", "''", "null");
    AddUser("carol", "null", "null");
    struct Case {
        const wchar_t* handle;
        const wchar_t* displayName;
        int64_t id;
    };
    // An empty or null display name falls back to the handle. Handles match by case, so "Alice"
    // misses the stored "alice" and gives id -1 with both names empty.
    for (const Case& c : {Case{L"alice", L"Alice", 1}, Case{L"bob", L"bob", 2}, Case{L"carol", L"carol", 3},
                          Case{L"Alice", L"", -1}, Case{L"", L"", -1}}) {
        const std::wstring handle = c.handle;
        const UserInfo& user = *GetUserInfo(&handle);
        EXPECT_EQ(c.id == -1 ? L"" : handle, user.name);
        EXPECT_EQ(c.displayName, user.displayName);
        EXPECT_EQ(c.id, user.id);
    }
}

TEST_F(UserQueriesTest, AllUsersByHandleDescending)
{
    AddUser("b", "'Bee'", "null");
    AddUser("a", "''", "null");
    AddUser("c", "null", "null");
    AddUser("Zed", "'Z'", "null");
    const UserList* names = GetUsersNames();
    // Upper-case letters sort before lower-case ones, so "Zed" comes last in descending order,
    // after "a".
    EXPECT_EQ((std::vector<std::wstring>{L"c/c/3", L"b/Bee/1", L"a/a/2", L"Zed/Z/4"}), Names(*names));
    raw().Exec("delete from users where name = 'b';");
    // Both calls return the same list object, so the second refills what names points to: three
    // users are left once b is deleted.
    EXPECT_EQ(names, GetConversationUsers(0));
    EXPECT_EQ(3u, names->size());
}

TEST_F(UserQueriesTest, LastContactIsTheNewestMessageOfTheUsersChats)
{
    Store(L"c1", L"bob", 1, OleDate(2011, 7, 1, 10), kAliceAndBob);
    Store(L"c1", L"bob", 2, OleDate(2011, 7, 3, 18, 30), {});
    Store(L"c2", L"carol", 3, OleDate(2011, 8, 1), {{L"carol", L"C"}});
    // The stored column is overwritten with a wrong time, so the right answers below can only come
    // from the messages. Alice gets Bob's message of 3 July because she is a member of c1.
    raw().Exec("update users set lastmessagetime = 1.0;");

    const std::wstring alice = L"alice", carol = L"carol", nobody = L"nobody";
    EXPECT_EQ(LocalSeconds(2011, 7, 3, 18, 30), GetUserLastContactTimestamp(&alice));
    EXPECT_EQ(LocalSeconds(2011, 8, 1), GetUserLastContactTimestamp(&carol));
    EXPECT_EQ(LocalSeconds(1970, 12, 30), GetUserLastContactTimestamp(&nobody));
}

TEST_F(UserQueriesTest, AllLastContactTimesShareTheirContainer)
{
    AddUser("alice", "''", Sql(OleDate(2011, 7, 1, 12)));
    AddUser("bob", "''", "null");
    const NamedValuesMap* times = GetAllUserLastContactTimestamps();
    EXPECT_EQ((NamedValuesMap{{L"alice", LocalSeconds(2011, 7, 1, 12)}, {L"bob", LocalSeconds(1970, 12, 30)}}),
              *times);
    Store(L"chat", L"alice", 1, 40000.0, kAliceAndBob);
    // The chat query reuses the map of the user query, so the times had to be checked before this
    // call replaces them.
    EXPECT_EQ(times, GetAllChatsInfoForImport());
    EXPECT_EQ((NamedValuesMap{{L"chat", 1}}), *times);
}

TEST_F(UserQueriesTest, RecentUsersByDaysAgo)
{
    AddUser("today", "'Today'", Sql(OleDateOfDay(0, 0, 1)));
    AddUser("tonight", "''", Sql(OleDateOfDay(0, 23)));
    AddUser("yesterday", "''", Sql(OleDateOfDay(-1, 12)));
    AddUser("month", "''", Sql(OleDateOfDay(-30, 12)));
    AddUser("month2", "''", Sql(OleDateOfDay(-30, 12)));
    AddUser("year", "''", Sql(OleDateOfDay(-365, 12)));
    AddUser("old", "''", Sql(OleDateOfDay(-400, 12)));
    AddUser("never", "''", "null");
    AddUser("future", "''", Sql(OleDateOfDay(2, 12)));

    const RecentUsersMap& recent = *GetRecentGroupsUsers();
    std::map<int32_t, std::vector<std::wstring>> names;
    for (const auto& [days, users] : recent)
        names[days] = Names(users);
    // Groups go by calendar day, with the latest time first inside a group. The users at 400 days,
    // with no time, and two days ahead appear in no group.
    EXPECT_EQ((std::map<int32_t, std::vector<std::wstring>>{{0, {L"tonight/tonight/2", L"today/Today/1"}},
                                                            {1, {L"yesterday/yesterday/3"}},
                                                            {30, {L"month/month/4", L"month2/month2/5"}},
                                                            {365, {L"year/year/6"}}}),
              names);
}

}  // namespace
