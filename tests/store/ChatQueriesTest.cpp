// Chat ids by member and name, a chat's name, date, members and counts, and
// the chat of a call.
#include "HistoryFixture.h"

namespace {

// Stores small histories through the fixture, adds by raw SQL the rows it cannot produce, and
// compares the store's answers with ids and times worked out by hand. The protected wrappers take
// the address of their argument, as the store's functions want pointers, and dereference what
// comes back without copying it. Such a result can be a container that the store fills again in a
// later call, so compare it before asking for the next one. The call tests at the end build chats
// on the current day, since there the answer depends on today's date.
class ChatQueriesTest : public HistoryFixture {
protected:
    const ChatIdList& ChatsOf(const TextList& handles) { return *GetChatsId(&handles); }
    int64_t ChatByName(const std::wstring& text) { return GetChatIdByName(&text); }
    bool Exists(const std::wstring& name) { return ConversationExists(&name); }
    int64_t DateOf(const std::wstring& chatId) { return GetChatDate(&chatId); }
    const TextList& MembersOf(const std::wstring& chatId) { return *GetChatUsers(&chatId); }
    const ChatUsersMap& OthersOf(const std::wstring& handle) { return *GetAllChatUsers(&handle); }
};

TEST_F(ChatQueriesTest, ChatsOfMembersInCreationOrder)
{
    Store(L"c1", L"alice", 1, 40003.0, kAliceAndBob);
    Store(L"c2", L"bob", 2, 40001.0, {{L"bob", L"Bob"}});
    Store(L"c3", L"carol", 3, 40002.0, {{L"carol", L"Carol"}});
    // Chat c4 is written directly so that it has no creation time. NULL sorts first in SQLite,
    // which puts 4 ahead of c2 (40001) and c1 (40003).
    raw().Exec("insert into chats(name) values('c4'); insert into chatusers(user_id, chat_id) values(1, 4);");

    // Chat 1 holds both handles but must be listed once.
    EXPECT_EQ((ChatIdList{4, 2, 1}), ChatsOf({L"alice", L"bob"}));
    // An unknown handle is passed over and does not empty the result; the last check below shows
    // that handles are case-sensitive.
    EXPECT_EQ((ChatIdList{3}), ChatsOf({L"carol", L"nobody"}));
    EXPECT_TRUE(ChatsOf({}).empty());
    EXPECT_TRUE(ChatsOf({L"Alice"}).empty());
}

TEST_F(ChatQueriesTest, ChatIdByNameIsTheNewestLikeMatch)
{
    // The names get ids 1 to 4 in this order, all with the same time, so the id alone decides
    // which match is newest.
    for (const wchar_t* name : {L"xabcx", L"abc", L"aXc", L"other"})
        Store(name, L"alice", 1, 40000.0, kAliceAndBob);
    struct Case {
        const wchar_t* text;
        int64_t expected;
    };
    // The text is a LIKE pattern that may start anywhere in the name: "a_c" fits chats 1, 2 and 3
    // and gives 3, while "b%x" fits only "xabcx". Empty text gives -1, although as a pattern it
    // would fit every name.
    for (const Case& c : {Case{L"abc", 2}, Case{L"ABC", 2}, Case{L"a_c", 3}, Case{L"b%x", 1}, Case{L"zzz", -1},
                          Case{L"", -1}}) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(c.expected, ChatByName(c.text));
    }
}

TEST_F(ChatQueriesTest, ConversationExistsOnlyForTheExactName)
{
    Store(L"abc", L"alice", 1, 40000.0, kAliceAndBob);
    EXPECT_TRUE(Exists(L"abc"));
    // Unlike the search by name, this is an exact comparison: "ABC" and "a_c" would both match
    // under LIKE.
    EXPECT_FALSE(Exists(L"ABC"));
    EXPECT_FALSE(Exists(L"ab"));
    EXPECT_FALSE(Exists(L"a_c"));
    CloseDB();
    EXPECT_FALSE(Exists(L"abc"));
}

TEST_F(ChatQueriesTest, AChatThatCannotBeLookedUpIsNotTakenForANewOne)
{
    Store(L"abc", L"alice", 1, 40000.0, kAliceAndBob);
    raw().Exec("begin exclusive;");
    EXPECT_TRUE(Exists(L"abc")) << "locked past the busy retries";
    raw().Exec("commit;");
    EXPECT_TRUE(Exists(L"abc"));
    EXPECT_FALSE(Exists(L"abd"));
}

TEST_F(ChatQueriesTest, ChatNameAndDate)
{
    Store(L"dated", L"alice", 1, OleDate(2011, 7, 1, 10, 20, 30), kAliceAndBob);
    raw().Exec("insert into chats(name) values('undated');");

    EXPECT_EQ(L"dated", *GetChatNameById(1));
    // An unknown id gives a pointer to an empty string, not null, so the result can be
    // dereferenced.
    EXPECT_EQ(L"", *GetChatNameById(5));
    EXPECT_EQ(LocalSeconds(2011, 7, 1, 10, 20, 30), DateOf(L"1"));
    // A chat without a time, and a missing one, give the conversions of 0.0 and -1.0.
    EXPECT_EQ(LocalSeconds(1970, 12, 30), DateOf(L"2"));
    // The OLE date -1.0 is 1899-12-29; the conversion keeps month and day but yields the year
    // 1970.
    EXPECT_EQ(LocalSeconds(1970, 12, 29), DateOf(L"3"));
    // The id text must be a number as a whole: "1a" counts as missing and is not read as chat 1.
    EXPECT_EQ(LocalSeconds(1970, 12, 29), DateOf(L"1a"));

    EXPECT_EQ((ChatDatesMap{{1, LocalSeconds(2011, 7, 1, 10, 20, 30)}, {2, LocalSeconds(1970, 12, 30)}}),
              *GetAllChatDates());
}

TEST_F(ChatQueriesTest, MembersOfChats)
{
    Store(L"c1", L"alice", 1, 40000.0, {{L"carol", L"C"}, {L"alice", L"A"}, {L"bob", L"B"}});
    Store(L"c2", L"alice", 2, 40000.0, {{L"alice", L"A"}});
    // Dave is listed before bob here, yet the maps below expect bob first: members come back in
    // the order in which the users were first stored.
    Store(L"c3", L"dave", 3, 40000.0, {{L"dave", L"D"}, {L"bob", L"B"}});

    EXPECT_EQ((TextList{L"carol", L"alice", L"bob"}), MembersOf(L"1"));
    EXPECT_TRUE(MembersOf(L"1x").empty());
    // The handle only removes that user from the lists. Chat 2 drops out because alice is alone in
    // it, while chat 3 stays although she is not a member.
    EXPECT_EQ((ChatUsersMap{{1, {L"carol", L"bob"}}, {3, {L"bob", L"dave"}}}), OthersOf(L"alice"));
    EXPECT_EQ((ChatUsersMap{{1, {L"carol", L"alice", L"bob"}}, {2, {L"alice"}}, {3, {L"bob", L"dave"}}}),
              OthersOf(L"stranger"));
}

TEST_F(ChatQueriesTest, MessageCounts)
{
    Store(L"c1", L"alice", 1, 40000.0, kAliceAndBob);
    Store(L"c1", L"alice", 2, 40001.0);
    Store(L"c2", L"alice", 3, 40000.0, kAliceAndBob);
    raw().Exec("insert into chats(name) values('empty');");

    const std::wstring first = L"1", missing = L"3", bad = L"one";
    EXPECT_EQ(2, GetChatMessagesCountById(&first));
    EXPECT_EQ(0, GetChatMessagesCountById(&missing));
    EXPECT_EQ(0, GetChatMessagesCountById(&bad));
    // The map is keyed by chat name, and a chat without messages gets no entry, not a zero.
    EXPECT_EQ((NamedValuesMap{{L"c1", 2}, {L"c2", 1}}), *GetAllChatsInfoForImport());
}

TEST_F(ChatQueriesTest, SessionDatesAreTheFirstMessagesInsertionTimes)
{
    Store(L"xabc1", L"alice", 1, 40001.0, kAliceAndBob);
    // The second message stored is the earlier one by its own time (40000 against 40001), so
    // "first" must mean the earliest time, not the lowest id.
    Store(L"xabc1", L"alice", 2, 40000.0);
    raw().Exec("insert into chats(name) values('abc empty');");
    Store(L"abc2", L"alice", 3, 40000.0, kAliceAndBob);
    // These are Julian day numbers: 2455000.25 is 2009-06-17 18:00 UTC. Message 1 keeps its real
    // insertion time, so picking it by mistake would show.
    raw().Exec("update messages set timestamp = 2455000.25 where skype_id = 2;"
               "update messages set timestamp = 2455001.5 where skype_id = 3;");

    const std::wstring text = L"abc";
    EXPECT_EQ((TextList{raw().Text("select datetime(2455000.25);"), raw().Text("select datetime(2455001.5);")}),
              *GetSessionsDates(&text, 0, 0));
    // The text list is shared with the chat members.
    EXPECT_EQ(GetSessionsDates(&text, 0, 0), &MembersOf(L"1"));
    const std::wstring empty;
    // Empty text finds nothing, as in the search by name.
    EXPECT_TRUE(GetSessionsDates(&empty, 0, 0)->empty());
}

TEST_F(ChatQueriesTest, LatestChatOfAUser)
{
    Store(L"c1", L"alice", 1, 40002.0, kAliceAndBob);
    Store(L"c2", L"alice", 2, 40003.0, {{L"alice", L"A"}});
    Store(L"c3", L"alice", 3, 40003.0, {{L"alice", L"A"}});
    Store(L"c4", L"bob", 4, 40009.0, {{L"bob", L"B"}});
    // Alice is also in c5, which has no creation time and must not win. Of c2 and c3, equal at
    // 40003, the higher id is taken; c4 is newer but belongs to bob alone.
    raw().Exec("insert into chats(name) values('c5'); insert into chatusers(user_id, chat_id) values(1, 5);");

    EXPECT_EQ(3, GetLatestChatIdForUser(1));
    const std::wstring alice = L"alice", nobody = L"nobody";
    EXPECT_EQ(3, GetLatestChatIdForUserByName(&alice));
    EXPECT_EQ(-1, GetLatestChatIdForUserByName(&nobody));
}

TEST_F(ChatQueriesTest, MessageDateAndTheSharedNameContainer)
{
    const int64_t id = Store(L"chat", L"alice", 1, OleDate(2011, 7, 1, 23, 59, 58), kAliceAndBob);
    const std::wstring* name = GetChatNameById(1);
    EXPECT_EQ(L"chat", *name);
    const std::wstring idText = IdText(id);
    EXPECT_EQ(LocalSeconds(2011, 7, 1, 23, 59, 58), GetMessageDate(&idText));
    // The time reader used the chat name's container for the stored text.
    EXPECT_NE(L"chat", *name);
    const std::wstring missing = L"99", bad = L"x";
    // A missing message gives the conversion of 0.0, whereas a missing chat's date gives that of
    // -1.0, one day earlier.
    EXPECT_EQ(LocalSeconds(1970, 12, 30), GetMessageDate(&missing));
    EXPECT_EQ(LocalSeconds(1970, 12, 30), GetMessageDate(&bad));
}

class CallChatTest : public HistoryFixture {
protected:
    int64_t NewCallChat(const ChatUserList& members, double time)
    {
        // The check for an empty list is needed because front() on an empty list is undefined.
        NewChatRecord record{members, members.empty() ? L"" : members.front().name, time};
        return CreateNewChat(&record);
    }
    int64_t ChatForCall(const ChatUserList& participants) { return GetChatIdForCallEvent(&participants); }

    const ChatUserList kBobAndAlice = {{L"bob", L"B"}, {L"alice", L"A"}};
    const ChatUserList kThree = {{L"alice", L"A"}, {L"bob", L"B"}, {L"carol", L"C"}};
};

TEST_F(CallChatTest, FindsTodaysChatWithExactlyTheParticipants)
{
    const int64_t yesterday = NewCallChat(kAliceAndBob, OleDateOfDay(-1, 12));
    EXPECT_EQ(-1, ChatForCall(kAliceAndBob));
    // A chat with more members than the call is no match: alice and bob do not find the chat of
    // three.
    const int64_t three = NewCallChat(kThree, OleDateOfDay(0, 9));
    EXPECT_EQ(-1, ChatForCall(kAliceAndBob));
    EXPECT_EQ(three, ChatForCall(kThree));

    const int64_t morning = NewCallChat(kAliceAndBob, OleDateOfDay(0, 8));
    const int64_t noon = NewCallChat(kAliceAndBob, OleDateOfDay(0, 12));
    EXPECT_GT(noon, yesterday);
    // Of two matching chats the later one is returned, and the order of the participants does not
    // matter.
    EXPECT_EQ(noon, ChatForCall(kAliceAndBob));
    EXPECT_EQ(noon, ChatForCall(kBobAndAlice));
    EXPECT_EQ(-1, ChatForCall({{L"alice", L"A"}}));
    // An unknown participant makes the search fail; it is not dropped from the comparison.
    EXPECT_EQ(-1, ChatForCall({{L"alice", L"A"}, {L"stranger", L"S"}}));
    EXPECT_EQ(-1, ChatForCall({}));

    // Before a given time, only earlier chats count.
    const double ten = OleDateOfDay(0, 10);
    // Noon is after ten, so the chat of eight o'clock is the latest that remains.
    EXPECT_EQ(morning, GetChatIdForCallByTime(&kAliceAndBob, ten));
    EXPECT_EQ(-1, GetChatIdForCallByTime(&kAliceAndBob, OleDateOfDay(0, 7)));
    // A chat found before the time must still be of today.
    EXPECT_EQ(-1, GetChatIdForCallByTime(&kAliceAndBob, OleDateOfDay(0, 7) - 0.5));
}

}  // namespace
