// Deleting messages and chats, with the recomputed creation and contact times.
#include "HistoryFixture.h"

namespace {

// chat1 (alice, bob): messages at 40000, 40001 and 40002; chat2 (bob, carol):
// one message at 40005.
class DeletionTest : public HistoryFixture {
protected:
    // The base SetUp creates the database first. chat1 is stored before chat2, and the tests rely
    // on that by using chat id 1 for it. Only the first message of each chat passes a member list.
    void SetUp() override
    {
        HistoryFixture::SetUp();
        mFirst = Store(L"chat1", L"alice", 1, 40000.0, kAliceAndBob);
        mSecond = Store(L"chat1", L"bob", 2, 40001.0);
        mThird = Store(L"chat1", L"alice", 3, 40002.0);
        mOther = Store(L"chat2", L"carol", 4, 40005.0, {{L"bob", L"Bob"}, {L"carol", L"Carol"}});
    }

    // Gives 'none' for a null time, so a missing value shows up in the comparison. The chat must
    // exist, because at(0) throws when the query returns no row.
    std::string CreationTime(const std::string& chat)
    {
        return raw().Rows("select ifnull(creationtime, 'none') from chats where name = '" + chat + "';").at(0);
    }
    // Joins all users into one string such as "alice=40002.0 bob=40005.0", sorted by name in the
    // subquery so that the text can be compared whole.
    std::string LastMessageTimes()
    {
        const auto rows = raw().Rows("select group_concat(name || '=' || ifnull(lastmessagetime, 'none'), ' ') "
                                     "from (select * from users order by name);");
        return rows.at(0);
    }

    int64_t mFirst = 0, mSecond = 0, mThird = 0, mOther = 0;
};

// A member's time is that of the latest message in any of their chats, whoever sent it. Once 40002
// is gone, alice gets 40001, which bob sent, and bob keeps 40005 from carol's message in chat2.
TEST_F(DeletionTest, DeletingOneMessageRecomputesTheTimes)
{
    // The return value is the number of messages left in the chat: three were stored, so 2 remain
    // here and 1 after the next deletion.
    EXPECT_EQ(2, DeleteMessage(mThird, 0));
    EXPECT_EQ("40000.0", CreationTime("chat1"));
    EXPECT_EQ("alice=40001.0 bob=40005.0 carol=40005.0", LastMessageTimes());

    // Removing the earliest message moves the creation time forward to the next one, 40001, while
    // the members' latest times stay as they were.
    EXPECT_EQ(1, DeleteMessage(mFirst, 0));
    EXPECT_EQ("40001.0", CreationTime("chat1"));
    EXPECT_EQ("alice=40001.0 bob=40005.0 carol=40005.0", LastMessageTimes());
    EXPECT_EQ(1, raw().Int("select count(*) from messages where chat_id = 1;"));
}

// Deletes out of time order, so the chat has to go when its count reaches 0 and not when a
// particular message is removed. The user rows outlive the chat; alice, who has no other chat,
// ends with a null time.
TEST_F(DeletionTest, DeletingTheLastMessageRemovesTheChat)
{
    EXPECT_EQ(2, DeleteMessage(mSecond, 0));
    EXPECT_EQ(1, DeleteMessage(mFirst, 0));
    EXPECT_EQ(0, DeleteMessage(mThird, 0));

    EXPECT_EQ(std::vector<std::string>{"chat2"}, raw().Rows("select name from chats;"));
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers where chat_id = 1;"));
    EXPECT_EQ("alice=none bob=40005.0 carol=40005.0", LastMessageTimes());
    EXPECT_EQ(3, raw().Int("select count(*) from users;"));
}

TEST_F(DeletionTest, DeletingAMissingMessageChangesNothing)
{
    // Rows of a chat that does not exist, as older versions could leave them.
    raw().Exec("insert into messages(body, chat_id, skype_id, skype_timestamp) values('orphan', -1, 9, 1.0);");
    // The snapshot includes the row with chat_id -1, so a missing message id that was treated as
    // belonging to chat -1 would show up as a lost row.
    const auto before = raw().Rows("select * from messages;");
    EXPECT_EQ(0, DeleteMessage(9999, 0));
    EXPECT_EQ(before, raw().Rows("select * from messages;"));
    EXPECT_EQ(2, raw().Int("select count(*) from chats;"));
}

TEST_F(DeletionTest, MessagesWithoutAChatCanBeDeleted)
{
    raw().Exec("insert into messages(body, chat_id, skype_id, skype_timestamp) values"
               " ('orphan', -1, 9, 1.0), ('orphan', -1, 10, 2.0);");
    // Both rows come from one insert, so the second has the next id and orphan + 1 reaches it
    // below.
    const int64_t orphan = raw().Int("select id from messages where skype_id = 9;");
    // Rows sharing chat_id -1 are counted like those of a real chat: 1 is left after the first
    // deletion, 0 after the second.
    EXPECT_EQ(1, DeleteMessage(orphan, 0));
    EXPECT_EQ(0, DeleteMessage(orphan + 1, 0));
    EXPECT_EQ(0, raw().Int("select count(*) from messages where chat_id = -1;"));
    EXPECT_EQ(4, raw().Int("select count(*) from messages;"));
    EXPECT_EQ(2, raw().Int("select count(*) from chats;"));
}

TEST_F(DeletionTest, DeleteChatRemovesItsMessagesAndMembershipsOnly)
{
    // DeleteChat takes the id as text and returns a result code, unlike DeleteMessage, which
    // returns a count.
    const std::wstring chat1 = L"1";
    EXPECT_EQ(0, DeleteChat(&chat1));
    EXPECT_EQ(std::vector<std::string>{"chat2"}, raw().Rows("select name from chats;"));
    EXPECT_EQ(std::vector<std::string>{std::to_string(mOther)}, raw().Rows("select id from messages;"));
    EXPECT_EQ(0, raw().Int("select count(*) from chatusers where chat_id = 1;"));
    // The members keep their times until the next full recomputation.
    EXPECT_EQ("alice=40002.0 bob=40005.0 carol=40005.0", LastMessageTimes());
    EXPECT_EQ(3, raw().Int("select count(*) from users;"));

    // None of these texts is the id of a stored chat, and that counts as success with nothing
    // deleted. "2a" matters most, because chat 2 is the one still there and a lenient number parse
    // would remove it.
    for (const wchar_t* id : {L"2a", L"", L"99"}) {
        const std::wstring text = id;
        EXPECT_EQ(0, DeleteChat(&text));
    }
    EXPECT_EQ(1, raw().Int("select count(*) from chats;"));
}

TEST_F(DeletionTest, DeleteChatStopsAtTheFirstFailure)
{
    // The trigger makes any delete on messages fail. It is added through ChangeSchema so that the
    // store has already met the new schema and DeleteChat reports the constraint, not the schema
    // change.
    ChangeSchema("create trigger keep_messages before delete on messages begin select raise(abort, 'kept'); end;");
    const std::wstring chat1 = L"1";
    EXPECT_EQ(SQLITE_CONSTRAINT, DeleteChat(&chat1));
    // The chat stays with its messages instead of leaving them unreachable.
    EXPECT_EQ(2, raw().Int("select count(*) from chats;"));
    // Both memberships are still there too, so a failure on the messages leaves the whole chat as
    // it was.
    EXPECT_EQ(2, raw().Int("select count(*) from chatusers where chat_id = 1;"));
    EXPECT_EQ(4, raw().Int("select count(*) from messages;"));
}

TEST_F(DeletionTest, ClosedStoreDeletesNothing)
{
    // Only the store's connection closes; raw() opens its own, so the rows can still be counted
    // afterwards. DeleteMessage answers with a count of 0, DeleteChat with an error code.
    CloseDB();
    const std::wstring chat1 = L"1";
    EXPECT_EQ(0, DeleteMessage(mFirst, 0));
    EXPECT_EQ(SQLITE_MISUSE, DeleteChat(&chat1));
    EXPECT_EQ(4, raw().Int("select count(*) from messages;"));
}

}  // namespace
