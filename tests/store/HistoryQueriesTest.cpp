// The message rows of a chat, of a window of it and of chats found by name.
#include "HistoryFixture.h"

namespace {

// Rows are compared by their Skype ids, which each test picks itself, so the expected order can be
// written as a plain list of numbers.
class HistoryQueriesTest : public HistoryFixture {
protected:
    std::vector<int32_t> SkypeIds(const HistoryRows& rows)
    {
        std::vector<int32_t> ids;
        for (const HistoryRow& row : rows)
            ids.push_back(row.skypeId);
        return ids;
    }
    std::vector<int32_t> Kinds(const HistoryRows& rows)
    {
        std::vector<int32_t> kinds;
        for (const HistoryRow& row : rows)
            kinds.push_back(row.kind);
        return kinds;
    }
    // The reference points into a container that the store refills on the next history read, so
    // finish with the rows, or copy them, before calling a reader again.
    const HistoryRows& History(const std::wstring& chatId) { return *GetHistoryByChatsId(&chatId, 0, 0); }
    const HistoryRows& Window(const std::wstring& chatId, int64_t n)
    {
        return *GetHistoryByChatsIdFromMsgNumber(&chatId, 0, n);
    }

    // A chat of count messages with Skype ids base + 1 to base + count, stored
    // in reverse order.
    std::wstring ChatOf(const std::wstring& name, int count, int base = 0)
    {
        // Storing the latest message first makes row ids run against the times, so a query that
        // sorted by id would return the chat backwards. The call type lets the window test notice
        // if a type were read.
        for (int i = count; i >= 1; --i)
            Store(name, L"alice", base + i, 40000.0 + i, kAliceAndBob, MessageTypeCall);
        return IdText(ChatId(name));
    }
    // Both ends are included: Range(11, 20) is ten ids.
    std::vector<int32_t> Range(int first, int last)
    {
        std::vector<int32_t> ids;
        for (int i = first; i <= last; ++i)
            ids.push_back(i);
        return ids;
    }
};

TEST_F(HistoryQueriesTest, ChatHistoryIsInTimeOrderWithItsKinds)
{
    const double day = OleDate(2011, 7, 1, 8, 15, 30);
    // Stored first but latest in time, so its row id is the lowest while it must come out last.
    // Messages 2 and 4 share one time and are expected in the order they were stored.
    const int64_t latest = Store(L"chat", L"alice", 1, day + 0.25, kAliceAndBob, MessageTypeFirstMessage);
    Store(L"chat", L"bob", 2, day, {}, MessageTypeMessage);
    Store(L"chat", L"alice", 3, day + 0.125, {}, MessageTypeCall);
    Store(L"chat", L"bob", 4, day, {}, MessageTypeImported);

    const HistoryRows& rows = History(L"1");
    EXPECT_EQ((std::vector<int32_t>{2, 4, 3, 1}), SkypeIds(rows));
    // The earliest row has kind 3 though it was stored as MessageTypeMessage, and the one stored
    // as MessageTypeFirstMessage has kind 2 at the end of the chat.
    EXPECT_EQ((std::vector<int32_t>{3, 2, 8, 2}), Kinds(rows));
    const HistoryRow& last = rows.back();
    EXPECT_EQ(L"message 1", last.body);
    EXPECT_EQ(L"alice", last.senderName);
    EXPECT_EQ(1, last.chatId);
    EXPECT_EQ(latest, last.messageId);
    EXPECT_EQ(DirectionBySender, last.direction);
    EXPECT_EQ(LocalSeconds(2011, 7, 1, 8, 15, 30), rows.front().time);
    // A quarter of a day is 6 hours, so 08:15:30 becomes 14:15:30.
    EXPECT_EQ(rows.front().time + 6 * 3600, last.time);
}

TEST_F(HistoryQueriesTest, ACallOpeningTheChatIsKindNine)
{
    Store(L"call", L"alice", 1, 40000.0, kAliceAndBob, MessageTypeFirstCall);
    Store(L"call", L"alice", 2, 40001.0, {}, MessageTypeCall);
    EXPECT_EQ((std::vector<int32_t>{9, 8}), Kinds(History(L"1")));
}

TEST_F(HistoryQueriesTest, RowsWithoutTheirChatOrSenderRow)
{
    Store(L"chat", L"alice", 1, 40000.0, kAliceAndBob);
    // Written directly to get rows with dangling ids. A message whose sender is missing is still
    // listed, with an empty name; one whose chat is missing is not found even under its own chat
    // id.
    raw().Exec("insert into messages(body, chat_id, sender_id, skype_id, skype_timestamp, type) values"
               " ('no sender', 1, 999, 2, 40001.0, 2), ('no chat', 77, 1, 3, 40002.0, 2);");
    // These rows are checked before the next History call, which replaces them.
    const HistoryRows& rows = History(L"1");
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(L"", rows[1].senderName);
    EXPECT_TRUE(History(L"77").empty());
    EXPECT_TRUE(History(L"1a").empty());
    EXPECT_TRUE(History(L"").empty());
}

TEST_F(HistoryQueriesTest, WindowsOfTenMessages)
{
    const std::wstring longChat = ChatOf(L"long", 25);
    const std::wstring shortChat = ChatOf(L"short", 15, 100);
    struct Case {
        const std::wstring* chat;
        int64_t n;
        std::vector<int32_t> expected;
    };
    // A window skips n messages and takes the next ten. Near the end it is pulled back to stay
    // full: of 25 messages, n = 15, 40 or INT64_MAX all give 16 to 25. A negative n cuts it short
    // at the front: -5 ends at message 5, and -20 ends before the first.
    const Case cases[] = {
        {&longChat, 10, Range(11, 20)}, {&longChat, 0, Range(1, 10)},  {&longChat, 15, Range(16, 25)},
        {&longChat, 40, Range(16, 25)}, {&shortChat, 10, Range(106, 115)}, {&longChat, -5, Range(1, 5)},
        {&longChat, -20, {}},           {&longChat, INT64_MAX, Range(16, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Narrow(*c.chat) << " n=" << c.n);
        const HistoryRows& rows = Window(*c.chat, c.n);
        EXPECT_EQ(c.expected, SkypeIds(rows));
        // No type is read: every row is a plain one.
        for (const HistoryRow& row : rows)
            EXPECT_EQ(HistoryRowMessage, row.kind);
    }
}

TEST_F(HistoryQueriesTest, HistoryByNameMatchesLikeAPattern)
{
    Store(L"xa_cx", L"alice", 1, 40003.0, kAliceAndBob, MessageTypeCall);
    Store(L"abc", L"alice", 2, 40002.0, kAliceAndBob);
    Store(L"xa_cx", L"alice", 3, 40001.0, kAliceAndBob);
    Store(L"other", L"alice", 4, 40000.0, kAliceAndBob);

    // Matches anywhere in the name and ignores case, with the underscore standing for any one
    // character, so both "xa_cx" and "abc" are found.
    const std::wstring pattern = L"A_C";
    const HistoryRows& rows = *GetHistoryByName(&pattern, 0, 0);
    // Rows are grouped by chat and sorted by time within each; by time alone the order would be 3,
    // 2, 1. Every kind is 2, even for the call.
    EXPECT_EQ((std::vector<int32_t>{3, 1, 2}), SkypeIds(rows));
    EXPECT_EQ((std::vector<int32_t>{2, 2, 2}), Kinds(rows));
    // An empty name finds nothing, although as a pattern it would fit every chat.
    const std::wstring empty;
    EXPECT_TRUE(GetHistoryByName(&empty, 0, 0)->empty());
}

TEST_F(HistoryQueriesTest, HistoryReadersShareTheirContainer)
{
    Store(L"abc", L"alice", 1, 40000.0, kAliceAndBob);
    Store(L"xyz", L"alice", 2, 40000.0, kAliceAndBob);
    const std::wstring name = L"abc";
    const HistoryRows* byName = GetHistoryByName(&name, 0, 0);
    // Reading chat 2 refills the container that byName points to, so the earlier result now shows
    // message 2.
    EXPECT_EQ(byName, &History(L"2"));
    EXPECT_EQ(std::vector<int32_t>{2}, SkypeIds(*byName));
    // After closing, a read gives an empty result and not the rows left from the previous one.
    CloseDB();
    EXPECT_TRUE(History(L"2").empty());
}

}  // namespace
