// Storing messages, chats and users through the exports, checked in the file.
#include "FakeUserCollection.h"
#include "HistoryFixture.h"

#include <regex>

namespace {

// The checks read through raw(), which does not depend on the store's connection: it still answers
// after CloseDB, as StoreIsEmptyWithoutConnection needs.
class WritingTest : public HistoryFixture {};

TEST_F(WritingTest, FirstMessageCreatesTheChatWithItsMembers)
{
    const double time = OleDate(2011, 7, 1, 10, 30);
    MessageRecord record = Message(L"#alice/$bob;1f20110701", L"alice", L"Hello", 501, time, kAliceAndBob,
                                   MessageTypeFirstMessage);
    record.chatOwner = L"owner";
    const int64_t id = Insert(record);

    // Times are compared inside the SQL, where a match reads as 1, so the check does not depend on
    // how a double is printed.
    EXPECT_EQ(std::vector<std::string>{"1|owner|#alice/$bob;1f20110701|1"},
              raw().Rows("select id, owner, name, creationtime = " + Sql(time) + " from chats;"));
    EXPECT_EQ((std::vector<std::string>{"1|Alice A.|alice", "2|Bob B.|bob"}),
              raw().Rows("select id, displayname, name from users order by id;"));
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|1"}),
              raw().Rows("select user_id, chat_id from chatusers order by user_id;"));
    EXPECT_EQ(std::vector<std::string>{std::to_string(id) + "|Hello|1|1|501|3"},
              raw().Rows("select id, body, chat_id, sender_id, skype_id, type from messages;"));
    // The event's own time is kept as the OLE date it came with, while the timestamp column below
    // holds a Julian day. The tolerance of 0.01 day there is a little over 14 minutes.
    EXPECT_DOUBLE_EQ(time, raw().Real("select skype_timestamp from messages;"));
    // The insertion moment, as a Julian day of today.
    EXPECT_NEAR(raw().Real("select julianday('now');"), raw().Real("select timestamp from messages;"), 0.01);
    // Both members get the message's time, not just the sender.
    EXPECT_EQ(2, raw().Int("select count(*) from users where lastmessagetime = " + Sql(time) + ";"));
    EXPECT_EQ(0, IsBaseEmpty());
}

TEST_F(WritingTest, LaterMessagesAddNoMembersAndKeepTheCreationTime)
{
    const double first = OleDate(2011, 7, 1, 10);
    // A quarter of a day is six hours, so this message dates from 04:00, before the one that
    // created the chat at 10:00.
    const double earlier = first - 0.25;
    Store(L"chat", L"alice", 1, first, kAliceAndBob);
    // The chat exists already, so this member list is ignored: Carol is not added and the display
    // names A and B replace nothing.
    const int64_t second = Store(L"chat", L"bob", 2, earlier, {{L"alice", L"A"}, {L"bob", L"B"}, {L"carol", L"C"}});

    EXPECT_EQ(2, raw().Rows("select * from messages;").size());
    EXPECT_EQ(second, raw().Int("select max(id) from messages where chat_id = 1;"));
    EXPECT_EQ(2, raw().Int("select count(*) from chatusers;"));
    EXPECT_EQ(0, raw().Int("select count(*) from users where name = 'carol';"));
    EXPECT_EQ(L"Alice A.", raw().Text("select displayname from users where name = 'alice';"));
    EXPECT_DOUBLE_EQ(first, raw().Real("select creationtime from chats;"));
    // The members' last message time follows the newest insert, even an older message.
    EXPECT_DOUBLE_EQ(earlier, raw().Real("select lastmessagetime from users where name = 'alice';"));
}

TEST_F(WritingTest, DuplicateBySkypeIdAndTimeIsStoredOnce)
{
    const double time = OleDate(2011, 7, 1, 10);
    const int64_t first = Store(L"chat1", L"alice", 7, time, kAliceAndBob);
    // The same event once more, even filed under another chat.
    const double later = time + 1;
    // This sets Carol's last message time to one day after the first event, which lets the check
    // below show that the duplicate moves it back.
    Store(L"chat2", L"carol", 8, later, {{L"carol", L"Carol"}});
    // A duplicate returns the id of the row already stored and adds none, whatever its chat,
    // sender and text say. The last message time of the named chat's members is still updated, so
    // Carol's goes from later back to time.
    EXPECT_EQ(first, Insert(Message(L"chat2", L"carol", L"again", 7, time)));
    EXPECT_EQ(2, raw().Int("select count(*) from messages;"));
    EXPECT_DOUBLE_EQ(time, raw().Real("select lastmessagetime from users where name = 'carol';"));

    // The same Skype id at another time is another message.
    const int64_t other = Insert(Message(L"chat1", L"alice", L"other", 7, time + 0.5));
    EXPECT_GT(other, first);
    EXPECT_EQ(3, raw().Int("select count(*) from messages;"));
}

TEST_F(WritingTest, UnknownSenderIsStoredWithoutNameOrMembership)
{
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1), kAliceAndBob);
    const int64_t id = Store(L"chat", L"mallory", 2, OleDate(2011, 7, 2));

    // Alice and Bob took ids 1 and 2, so the new sender is 3. The display name is an empty text; a
    // null would be shown as NULL.
    EXPECT_EQ(std::vector<std::string>{"3|"}, raw().Rows("select id, displayname from users where name = 'mallory';"));
    EXPECT_EQ(3, raw().Int("select sender_id from messages where id = " + std::to_string(id) + ";"));
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers where user_id = 3;"));
    // A known sender keeps its stored display name; the record's is not used.
    Store(L"chat", L"alice", 3, OleDate(2011, 7, 3));
    EXPECT_EQ(L"Alice A.", raw().Text("select displayname from users where name = 'alice';"));
}

// Texts go into the file and come back exactly as given.
class TextRoundTripTest : public HistoryFixture, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(TextRoundTripTest, TextsComeBackUnchanged)
{
    // One text serves as chat name, handle, display name and body, so it passes through the
    // inserts as well as the lookups by name.
    const std::wstring text = GetParam();
    const std::wstring chatName = L"chat " + text;
    const std::wstring handle = L"user " + text;
    const int64_t id = Insert(Message(chatName, handle, text, 1, OleDate(2011, 7, 1), {{handle, text}}));
    ASSERT_GT(id, 0);
    const int64_t chatId = GetChatIdByName(&chatName);
    ASSERT_GT(chatId, 0);

    EXPECT_EQ(chatName, *GetChatNameById(chatId));
    EXPECT_TRUE(ConversationExists(&chatName));
    const std::wstring chatIdText = IdText(chatId);
    const HistoryRows& rows = *GetHistoryByChatsId(&chatIdText, 0, 0);
    // This check must stop the test on failure, because rows[0] is read right after it.
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(text, rows[0].body);
    EXPECT_EQ(handle, rows[0].senderName);
    const UserInfo& user = *GetUserInfo(&handle);
    EXPECT_EQ(handle, user.name);
    EXPECT_EQ(text, user.displayName);
    // The count also shows that the messages table survived the text that contains a drop
    // statement.
    EXPECT_EQ(1, raw().Int("select count(*) from messages;"));
}

// Quotes could end an SQL literal early, while % and _ are wildcards in LIKE. The emoji and
// U+20000 take two UTF-16 units each, so they test the conversion of surrogate pairs.
INSTANTIATE_TEST_SUITE_P(SpecialTexts, TextRoundTripTest,
                         ::testing::Values(L"it's \"quoted\"", L"100% sure", L"snake_case", L"'); drop table messages; --",
                                           L"emoji \U0001F600 and \U00020000", L"two\r\nlines\nand\ttab",
                                           L"%_%", L"\\backslash?"));

TEST_F(WritingTest, WriterFindsItsChatByExactName)
{
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
    };
    // The message of the first chat must not land in the second, whose name it
    // matches as a LIKE pattern and which has the higher id.
    for (const Case& c : {Case{L"skypechat", L"skypechat20110702"}, Case{L"a_c", L"abc"}, Case{L"5%", L"50"}}) {
        SCOPED_TRACE(Narrow(c.first));
        // Each round uses the same Skype ids and times. Messages left from the round before would
        // count as duplicates, and Store would return their old ids.
        raw().Exec("delete from messages; delete from chats;");
        const std::wstring first = c.first;
        const std::wstring second = c.second;
        Store(first, L"alice", 1, OleDate(2011, 7, 1), kAliceAndBob);
        Store(second, L"alice", 2, OleDate(2011, 7, 2), kAliceAndBob);
        // By now the second chat is the newer one, so a lookup that took the highest id among
        // pattern matches would pick it.
        const int64_t id = Store(first, L"alice", 3, OleDate(2011, 7, 3), kAliceAndBob);
        EXPECT_EQ(ChatId(first), raw().Int("select chat_id from messages where id = " + std::to_string(id) + ";"));
    }
}

TEST_F(WritingTest, MessageWhoseChatCannotBeStoredWritesNothing)
{
    // With the table renamed, the chat insert fails while the tables for users, members and
    // messages are still there to be written. The zero counts show that nothing half-done stays
    // behind.
    ChangeSchema("alter table chats rename to chats_elsewhere;");
    EXPECT_EQ(-1, Insert(Message(L"chat", L"alice", L"lost?", 1, OleDate(2011, 7, 1), kAliceAndBob)));
    EXPECT_EQ(0, raw().Int("select count(*) from messages;"));
    EXPECT_EQ(0, raw().Int("select count(*) from users;"));
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers;"));

    NewChatRecord call{kAliceAndBob, L"alice", OleDate(2011, 7, 1)};
    EXPECT_EQ(-1, CreateNewChat(&call));
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers;"));

    // Once the chat can be stored again, the same message is stored.
    ChangeSchema("alter table chats_elsewhere rename to chats;");
    // The failed attempt left no row behind, so the same Skype id and time are not taken for a
    // duplicate.
    EXPECT_GT(Insert(Message(L"chat", L"alice", L"kept", 1, OleDate(2011, 7, 1), kAliceAndBob)), 0);
}

TEST_F(WritingTest, MessagesJoinTheCallersTransaction)
{
    ASSERT_EQ(0, BeginTransaction());
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1), kAliceAndBob);
    Store(L"chat", L"bob", 2, OleDate(2011, 7, 2));
    // Both messages and the chat they created vanish together, so storing a message inside an open
    // transaction does not commit it.
    ASSERT_EQ(0, RollBack());
    EXPECT_EQ(0, raw().Int("select count(*) from messages;"));
    EXPECT_EQ(0, raw().Int("select count(*) from chats;"));

    ASSERT_EQ(0, BeginTransaction());
    // Skype id 1 with the same time is accepted again because the rollback removed its first row.
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1), kAliceAndBob);
    EXPECT_EQ(0, Commit());
    EXPECT_EQ(1, raw().Int("select count(*) from messages;"));

    // On its own a message leaves no transaction open behind it.
    Store(L"chat", L"alice", 3, OleDate(2011, 7, 3));
    // SQLite does not nest BEGIN, so this would fail if the message before it had left its
    // transaction open.
    EXPECT_EQ(0, BeginTransaction());
    EXPECT_EQ(0, Commit());
}

TEST_F(WritingTest, StoreIsEmptyWithoutConnection)
{
    CloseDB();
    MessageRecord record = Message(L"chat", L"alice", L"x", 1, 1.0, kAliceAndBob);
    EXPECT_EQ(-1, InsertMessage(&record));
    NewChatRecord call{kAliceAndBob, L"alice", 1.0};
    EXPECT_EQ(-1, CreateNewChat(&call));
    // Without a connection this call gives 0 even for a null record, where the two calls above
    // give -1.
    EXPECT_EQ(0, InsertCallEvent(nullptr));
    EXPECT_EQ(0, raw().Int("select count(*) from chats;"));
}

TEST_F(WritingTest, CallChatIsNamedByANewGuid)
{
    const double time = OleDate(2011, 7, 1, 9);
    NewChatRecord call{kAliceAndBob, L"carol", time};
    const int64_t first = CreateNewChat(&call);
    // The same record makes a second chat with a new name and a higher id; calls are not checked
    // for duplicates as messages are.
    const int64_t second = CreateNewChat(&call);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);

    const std::wstring name = *GetChatNameById(first);
    // The name is a GUID in its braced form with upper-case hex digits, 38 characters in all.
    EXPECT_TRUE(std::regex_match(Narrow(name), std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << Narrow(name);
    EXPECT_NE(name, *GetChatNameById(second));
    EXPECT_EQ("carol|1", raw().Rows("select owner, creationtime = " + Sql(time) + " from chats where id = " +
                                    std::to_string(first) + ";")
                             .at(0));
    // The owner is a member only when listed.
    EXPECT_EQ((std::vector<std::string>{"alice|Alice A.|1", "bob|Bob B.|1"}),
              raw().Rows("select name, displayname, lastmessagetime = " + Sql(time) +
                         " from users join chatusers on user_id = users.id "
                         "where chat_id = " + std::to_string(first) + " order by name;"));
    // Creating the chat sets the members' last message time but stores no message.
    EXPECT_EQ(0, raw().Int("select count(*) from messages;"));
}

TEST_F(WritingTest, AddUsersWritesOnlyNewAndChangedNames)
{
    // The id of -1 fits no stored row, so known users are recognised by their handle.
    UserList contacts = {{L"alice", L"Alice", -1}, {L"bob", L"Bob", -1}};
    AddUsers(&contacts);
    // The trigger logs every update of a user row, even one that writes the same value back.
    // Comparing the table before and after would not reveal such a needless write.
    ChangeSchema("create table updates(name text);"
                 "create trigger count_updates after update on users begin insert into updates values(new.name); end;");

    // Alice is unchanged, Bob has a new display name and Carol is new. Carol is inserted, so the
    // update log must hold Bob alone.
    contacts = {{L"alice", L"Alice", -1}, {L"bob", L"Robert", -1}, {L"carol", L"", -1}};
    AddUsers(&contacts);
    EXPECT_EQ((std::vector<std::string>{"alice|Alice", "bob|Robert", "carol|"}),
              raw().Rows("select name, displayname from users order by name;"));
    EXPECT_EQ(std::vector<std::string>{"bob"}, raw().Rows("select name from updates;"));
    // The display name's case counts.
    contacts = {{L"alice", L"ALICE", -1}};
    AddUsers(&contacts);
    EXPECT_EQ(L"ALICE", raw().Text("select displayname from users where name = 'alice';"));
}

TEST_F(WritingTest, AddUsersEndsTheCallersTransaction)
{
    ASSERT_EQ(0, BeginTransaction());
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1));
    UserList contacts = {{L"bob", L"Bob", -1}};
    AddUsers(&contacts);
    // AddUsers has already committed the transaction opened above, so there is none left to commit
    // and the call gives 1. A caller cannot roll back earlier writes after calling AddUsers inside
    // its own transaction.
    EXPECT_EQ(1, Commit());
    EXPECT_EQ(1, raw().Int("select count(*) from messages;"));
}

TEST_F(WritingTest, AddChatUsersAddsTheMembersToTheNewestDayChat)
{
    Store(L"#alice/$skypechat20110701", L"alice", 1, OleDate(2011, 7, 1), kAliceAndBob);
    Store(L"#alice/$skypechat20110702", L"alice", 2, OleDate(2011, 7, 2), kAliceAndBob);
    // The third text is preferred as display name, then the second, then the handle: Dave gets
    // "Dave Shown", Carol "Carol Full", and Bob's stored "Bob B." becomes "bob".
    FakeUserCollection members({{L"bob", L"", L""},
                                {L"carol", L"Carol Full", L""},
                                {L"dave", L"Dave Full", L"Dave Shown"},
                                {L"alice", L"", L"Alice Again"}});
    const std::wstring skypeChat = L"#alice/$skypechat";
    // The name has no day suffix, and of the two chats that begin with it the one of 2 July, id 2,
    // is used. The result is -1 although the members are added, so it does not tell success from
    // failure.
    EXPECT_EQ(-1, AddChatUsers(&skypeChat, &members));

    EXPECT_EQ((std::vector<std::string>{"alice|Alice Again", "bob|bob", "carol|Carol Full", "dave|Dave Shown"}),
              raw().Rows("select name, displayname from users join chatusers on user_id = users.id where chat_id = 2 "
                         "order by name;"));
    // The older day chat keeps its two members. Alice and Bob were in the newer one already and
    // are not listed twice there.
    EXPECT_EQ(2, raw().Int("select count(*) from chatusers where chat_id = 1;"));
    // Each reference taken on a user object has been released again.
    EXPECT_EQ(0, members.UserReferences());
}

TEST_F(WritingTest, AddChatUsersReadsTheCountBeforeEveryItem)
{
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1));
    FakeUserCollection members({{L"bob", L"", L""}, {L"carol", L"", L""}, {L"dave", L"", L""}});
    // The collection shrinks after the first read of its count, as if a member left during the
    // walk. The reads come before Bob, before Carol and once more to end the loop; a count read
    // only once would lead on to an item that is gone.
    members.removeAfterReads = 1;
    const std::wstring chat = L"chat";
    AddChatUsers(&chat, &members);
    EXPECT_EQ(3, members.countReads);
    EXPECT_EQ((std::vector<std::string>{"bob", "carol"}),
              raw().Rows("select name from users join chatusers on user_id = users.id order by name;"));
}

TEST_F(WritingTest, AddChatUsersStopsAtAFailingUser)
{
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1));
    // The fourth value makes the second user fail. Bob, added before it, stays a member, while
    // Dave, after it, is not reached.
    FakeUserCollection members({{L"bob", L"", L""}, {L"broken", L"", L"", true}, {L"dave", L"", L""}});
    const std::wstring chat = L"chat";
    EXPECT_EQ(-1, AddChatUsers(&chat, &members));
    EXPECT_EQ(std::vector<std::string>{"bob"},
              raw().Rows("select name from users join chatusers on user_id = users.id;"));
    EXPECT_EQ(0, members.UserReferences());
}

TEST_F(WritingTest, AddChatUsersWithoutAChatLeavesTheCollectionAlone)
{
    Store(L"chat", L"alice", 1, OleDate(2011, 7, 1));
    FakeUserCollection members({{L"bob", L"", L""}});
    // An empty name would fit every chat as a prefix, yet it must find none, just like an unknown
    // name. The collection's count is not even read in either case.
    for (const wchar_t* name : {L"elsewhere", L""}) {
        const std::wstring chatName = name;
        EXPECT_EQ(-1, AddChatUsers(&chatName, &members));
    }
    EXPECT_EQ(0, members.countReads);
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers;"));
}

TEST_F(WritingTest, UpdateAllUsersLastMessageTimeRecomputesFromTheMessages)
{
    BeginTransaction();
    // Each insert overwrites its members' last message time, so Alice ends at 40000.0 after the
    // third message although her newest is 40002.0.
    Store(L"chat1", L"alice", 1, 40002.0, kAliceAndBob);
    Store(L"chat1", L"alice", 2, 40001.0);  // older, imported later
    Store(L"chat2", L"carol", 3, 40000.0, {{L"carol", L"C"}, {L"alice", L"A"}});
    Commit();
    raw().Exec("insert into users(name) values('nobody'); insert into chats(name) values('empty');");

    // The call repairs both tables: a chat's creation time becomes its oldest message, so chat1
    // moves from 40002.0 to 40001.0, and a user's last time becomes the newest message in the
    // chats they belong to. Bob gets 40002.0 without having sent anything.
    EXPECT_EQ(0, UpdateAllUsersLastMessageTime());
    EXPECT_EQ((std::vector<std::string>{"chat1|40001.0", "chat2|40000.0", "empty|NULL"}),
              raw().Rows("select name, creationtime from chats order by name;"));
    // A user with no chat gets null rather than zero, as the empty chat does above.
    EXPECT_EQ((std::vector<std::string>{"alice|40002.0", "bob|40002.0", "carol|40000.0", "nobody|NULL"}),
              raw().Rows("select name, lastmessagetime from users order by name;"));
}

}  // namespace
