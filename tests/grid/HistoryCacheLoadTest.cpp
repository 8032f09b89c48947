// Loading the chats of a selection through the history cache into a real
// grid, progress bar and dates tree: the newest chats at once, the rest on
// the loader; a new load during a load; live messages of chats still to be
// shown; a recorded message appended on its own; removing a chat's first
// message; Clear.
#include "GridFixture.h"

#include "common/ChildWindowStyle.h"
#include "panes/DatesTreeView.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "window/HistoryWindowView.h"

#include "TestHistory.h"
#include "WindowTestSupport.h"
#include "WindowWaits.h"

#include <atlctrls.h>

#include <commctrl.h>

namespace {

class HistoryCacheLoadTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        mContacts = std::make_unique<SkypeInfo>(mSkype);
        mCache = std::make_unique<HistoryCache>(mContacts.get());
        RECT gridPlace{ 200, 0, 640, 440 };
        mOwner.Create(nullptr, nullptr, L"owner", WS_POPUP);
        mGrid.SetOwnerWindow(mOwner);
        mGrid.SetCommander(&mCommander);
        mGrid.SetColorAttributes(&mStyles);
        mGrid.Create(GridHost(), gridPlace, nullptr, kChildWindowStyle, WS_EX_CLIENTEDGE);
        RECT treePlace{ 0, 0, 200, 440 };
        mDates.Create(GridHost(), treePlace, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER);
        mDates.InitTree();
        RECT barPlace{ 0, 440, 640, 460 };
        mProgress.Create(GridHost(), barPlace, nullptr, WS_CHILD);
        mCache->AttachWindow(&mView);
    }
    void TearDown() override
    {
        mCache->DetachWindow();
        if (mDates.IsWindow())
            mDates.DestroyWindow();
        if (mProgress.IsWindow())
            mProgress.DestroyWindow();
        GridFixture::TearDown();
    }

    int64_t Chat(const std::wstring& contact, int number, int count, double day)
    {
        return StoreChat(contact, number, count, day);
    }
    // The cache's view of what the store holds now.
    void Reread() { mCache->ReloadDatesAndParticipants(); }

    // Runs the window's messages until the loader's work is shown, for a generous time at most.
    void WaitForLoad()
    {
        WaitPumping([this] { return !mProgress.IsWindowVisible(); }, 10000);
        PumpMessages();
    }
    std::vector<int64_t> ShownChats()
    {
        std::vector<int64_t> chats;
        for (int i = 0; i < mGrid.GetRowCount(); ++i) {
            const int64_t chat = GridList(mGrid).RowAt(i)->chatId;
            if (chats.empty() || chats.back() != chat)
                chats.push_back(chat);
        }
        return chats;
    }
    int ChatNodes()
    {
        int chats = 0;
        std::vector<int64_t> ids;
        for (HTREEITEM year = mDates.GetRootItem(); year; year = mDates.GetNextSiblingItem(year))
            mDates.CollectChatIds(year, ids);
        chats = static_cast<int>(ids.size());
        return chats;
    }

    DatesTreeView mDates;
    WTL::CProgressBarCtrl mProgress;
    HistoryWindowView mView{ mGrid, mProgress, mDates };
};

// Counts from the newest chat back: 5, then 5 + 4 = 9, which is not yet more than ten, so the chat
// of 3 is taken as well and makes 12. The chat of 20 is left to the loader.
TEST_F(HistoryCacheLoadTest, NewestChatsLoadAtOnceUntilTheyHoldMoreThanTenMessages)
{
    // Oldest first: 20, 3, 4 and 5 messages.
    const int64_t a = Chat(L"alice", 1, 20, 46000);
    const int64_t b = Chat(L"alice", 2, 3, 46001);
    const int64_t c = Chat(L"alice", 3, 4, 46002);
    const int64_t d = Chat(L"alice", 4, 5, 46003);
    Reread();

    mCache->BeginLoad({ L"alice" });
    // Before the window's thread handles anything the loader posted.
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ b, c, d })) << "the newest three, in chronological order";
    EXPECT_EQ(mGrid.GetRowCount(), 12);
    EXPECT_TRUE(mCache->IsAwaitingDisplay(a));
    EXPECT_TRUE(mProgress.IsWindowVisible());
    PBRANGE range;
    mProgress.GetRange(&range);
    EXPECT_EQ(range.iHigh, 5) << "chats + 1";
    EXPECT_EQ(mProgress.GetPos(), 3);

    WaitForLoad();
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ a, b, c, d }));
    EXPECT_EQ(mGrid.GetRowCount(), 32);
    EXPECT_FALSE(mCache->IsAwaitingDisplay(a));
    EXPECT_FALSE(mProgress.IsWindowVisible());
    EXPECT_EQ(mProgress.GetPos(), 4);
    EXPECT_EQ(ChatNodes(), 4);
    Screenshot(L"HistoryCacheLoad.FourChats");
}

TEST_F(HistoryCacheLoadTest, TheLoadEndsOnTheNewestRowWholeAtTheGridsBottom)
{
    // The newest row opens its chat; the loader brings the older chats, and
    // the last page holds a message taller than the row unit.
    for (int i = 0; i < 5; ++i)
        Chat(L"alice", i + 1, 4, 45900 + i);
    std::wstring tall = L"a long answer";
    for (int i = 1; i < 40; ++i)
        tall += L"\r\nline " + std::to_wstring(i);
    Store(L"#me/$alice", L"alice", L"Hello", 46000.40, 3);
    Store(L"#me/$alice", L"me", tall, 46000.41);
    Store(L"#me/$bob", L"bob", L"The newest message", 46001.50, 3);
    Reread();

    mCache->BeginLoad({ L"alice", L"bob" });
    WaitForLoad();
    const int last = mGrid.GetRowCount() - 1;
    // Five chats of 4 rows, the two messages of day 46000 and the newest one make 23 rows, so the
    // last index is 22.
    ASSERT_EQ(last, 22);
    EXPECT_NE(nullptr, dynamic_cast<const DG_StartChatRow*>(GridList(mGrid).RowAt(last).get()));
    EXPECT_EQ(Selected(), std::vector<size_t>{ static_cast<size_t>(last) });
    Screenshot(L"HistoryCacheLoad.NewestChatStart");
    Unselect();
    // The fill seen at the bottom spans the row's height less one pixel only if the row is not cut
    // off by the grid's edge.
    EXPECT_EQ(IncomingFillAtBottom(), GridList(mGrid).GetRowHeight(last) - 1);
}

TEST_F(HistoryCacheLoadTest, SelectionWithoutChatsFinishesAtOnceWithoutProgress)
{
    Chat(L"bob", 1, 2, 46000);
    Reread();
    mCache->BeginLoad({ L"nobody" });
    EXPECT_FALSE(mProgress.IsWindowVisible());
    EXPECT_EQ(mGrid.GetRowCount(), 0);
    EXPECT_EQ(ChatNodes(), 0);
}

TEST_F(HistoryCacheLoadTest, ANewLoadStopsTheRunningOneAndShowsOnlyItsOwnChats)
{
    std::vector<int64_t> aliceChats;
    for (int i = 0; i < 40; ++i)
        aliceChats.push_back(Chat(L"alice", i, 3, 46000 + i));
    const int64_t bobChat = Chat(L"bob", 1, 2, 46100);
    Reread();

    // 3, 6 and 9 messages are not more than ten, so a fourth chat is taken and 36 are left for the
    // loader that the next load has to stop.
    mCache->BeginLoad({ L"alice" });
    EXPECT_EQ(mGrid.GetRowCount(), 12) << "four chats of three at once";
    // The window's reload: the grid is emptied, then the new selection loads
    // before the old loader's posts are handled.
    mGrid.Clear();
    mCache->BeginLoad({ L"bob" });
    WaitForLoad();
    EXPECT_EQ(ShownChats(), std::vector<int64_t>{ bobChat }) << "nothing of the first load reaches the grid";
    // The test empties only the grid, so the cache itself must have taken the first selection's
    // nodes out of the tree.
    EXPECT_EQ(ChatNodes(), 1);
    EXPECT_FALSE(mProgress.IsWindowVisible());

    // The chats the first loader read stay cached for the next time.
    mGrid.Clear();
    mCache->BeginLoad({ L"alice" });
    WaitForLoad();
    EXPECT_EQ(ShownChats(), aliceChats);
    EXPECT_EQ(ChatNodes(), 40);
}

TEST_F(HistoryCacheLoadTest, LiveMessageOfAChatStillToBeShownComesOnceWithItsRows)
{
    const int64_t old = Chat(L"alice", 1, 3, 46000);
    Chat(L"alice", 2, 12, 46001);
    Reread();
    mCache->BeginLoad({ L"alice" });
    ASSERT_TRUE(mCache->IsAwaitingDisplay(old)) << "the window skips its own append of this chat's message";

    // Recorded while the loader still has the chat to show.
    const MessageRecord record = MessageIn(L"#me/$alice;1", MeAnd({ L"alice" }), L"alice", L"live", 46000.5);
    const int64_t id = DBInsertMessage(&record);
    HistoryRow row;
    row.body = L"live";
    row.senderName = L"alice";
    row.chatId = old;
    row.messageId = id;
    mCache->AddMessage(row);

    WaitForLoad();
    int live = 0;
    for (int i = 0; i < mGrid.GetRowCount(); ++i)
        live += GridList(mGrid).RowAt(i)->messageId == id;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(mCache->CachedRows(old).size(), 4u);
}

TEST_F(HistoryCacheLoadTest, ARecordedMessageIsAppendedOnlyWhenNeitherShownNorStillToBeLoaded)
{
    const int64_t old = Chat(L"alice", 1, 3, 46000);
    const int64_t newer = Chat(L"alice", 2, 12, 46001);
    Reread();
    mCache->BeginLoad({ L"alice" });
    ASSERT_TRUE(mCache->IsAwaitingDisplay(old));
    HistoryRow awaited;
    awaited.chatId = old;
    // An id unlike the stored ones, so the refusal can only come from the chat still awaiting
    // display.
    awaited.messageId = 999999;
    EXPECT_FALSE(mCache->ShowRecordedMessage(awaited, true)) << "the loader brings it with its chat";
    HistoryRow held;
    held.chatId = newer;
    // Here the chat is already shown and the id is that of its last row, so it is the id that
    // leads to the refusal.
    held.messageId = mCache->CachedRows(newer).back()->messageId;
    EXPECT_FALSE(mCache->ShowRecordedMessage(held, true)) << "the grid holds it already";
    WaitForLoad();
    ASSERT_EQ(mGrid.GetRowCount(), 15);

    // A message that opened a chat: its row comes last, its node first.
    const int64_t opened = Chat(L"alice", 3, 1, 40000);
    const HistoryRows stored = DBGetHistoryByChatsId(opened);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(mCache->ShowRecordedMessage(stored[0], false));
    EXPECT_EQ(mGrid.GetRowCount(), 16);
    EXPECT_EQ(GridList(mGrid).RowAt(15)->messageId, stored[0].messageId);
    EXPECT_EQ(ChatNodes(), 3);
    wchar_t text[16] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = mDates.GetRootItem();
    item.pszText = text;
    item.cchTextMax = 16;
    ASSERT_TRUE(TreeView_GetItem(mDates, &item));
    EXPECT_STREQ(text, L"2009") << "the new chat's year goes above the loaded one";
}

TEST_F(HistoryCacheLoadTest, RemovingAChatsFirstMessageMovesItsStartAndItsDate)
{
    const int64_t chat = Chat(L"alice", 1, 3, 46000);
    Reread();
    mCache->BeginLoad({ L"alice" });
    WaitForLoad();
    const std::vector<RowPtr> before = mCache->CachedRows(chat);
    ASSERT_EQ(before.size(), 3u);
    const std::wstring caption = mCache->GetChatUsers(chat);
    const std::wstring oldDate = FormatDateTime(mCache->GetChatDate(chat));
    ASSERT_NE(mDates.FindDateItem(oldDate, caption), nullptr);

    mCache->RemoveMessages({ { chat, before[0]->messageId } });
    mGrid.RemoveMessages({ before[0]->messageId });  // the window's deletion takes the row out of the grid
    const std::vector<RowPtr> after = mCache->CachedRows(chat);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(after[0]->GetFlags() & HistoryRowFirstOfChat);
    EXPECT_NE(dynamic_cast<const DG_StartChatRow*>(after[0].get()), nullptr);
    EXPECT_EQ(after[0]->messageId, before[1]->messageId);
    EXPECT_EQ(mCache->GetChatDate(chat), before[1]->time.seconds);
    const std::wstring newDate = FormatDateTime(before[1]->time.seconds);
    EXPECT_EQ(mDates.FindDateItem(oldDate, caption), nullptr);
    EXPECT_NE(mDates.FindDateItem(newDate, caption), nullptr) << "the node follows the chat's new start";
    EXPECT_EQ(GridList(mGrid).RowAt(0)->messageId, before[1]->messageId);
    EXPECT_GE(mGrid.FindRowByTime(newDate), 0) << "going to the chat still finds it";

    // Removing the rest removes the node and the cache entries.
    mCache->RemoveMessages({ { chat, after[0]->messageId }, { chat, after[1]->messageId } });
    EXPECT_EQ(mDates.FindDateItem(newDate, caption), nullptr);
    EXPECT_TRUE(mCache->CachedRows(chat).empty());
}

// A chat's rows are built with each sender looked up once for the chat; they
// must still come out as each stored message built on its own.
TEST_F(HistoryCacheLoadTest, AChatsRowsKeepEachSendersNamesDirectionAndBody)
{
    const std::wstring chatName = L"#me/$anna;1";
    const std::wstring senders[] = { L"anna", L"me", L"bob", L"anna", L"me", L"bob", L"bob" };
    for (size_t i = 0; i < std::size(senders); ++i) {
        const MessageRecord record = MessageIn(chatName, MeAnd({ L"anna", L"bob" }), senders[i],
                                               senders[i] + L" says " + std::to_wstring(i), 46000 + i / 1440.0,
                                               i == 0 ? MessageTypeFirstMessage : MessageTypeMessage);
        ASSERT_GT(DBInsertMessage(&record), 0);
    }
    const int64_t chat = DBGetChatIdByName(&chatName);
    Reread();
    mCache->SetOwnHandle(L"me");

    const std::vector<RowPtr> rows = mCache->GetChatRows(chat);
    const HistoryRows stored = DBGetHistoryByChatsId(chat);
    ASSERT_EQ(rows.size(), std::size(senders));
    ASSERT_EQ(stored.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const RowPtr alone = mCache->CreateRow(stored[i]);
        EXPECT_EQ(rows[i]->body, senders[i] + L" says " + std::to_wstring(i));
        EXPECT_EQ(rows[i]->body, alone->body);
        EXPECT_EQ(rows[i]->names().handle, senders[i]);
        EXPECT_EQ(&rows[i]->names(), &alone->names()) << "one names record a sender";
        EXPECT_EQ(rows[i]->direction(), senders[i] == L"me" ? DirectionOutgoing : DirectionIncoming);
        EXPECT_EQ(rows[i]->direction(), alone->direction());
        EXPECT_EQ(rows[i]->time.seconds, alone->time.seconds);
        EXPECT_EQ(rows[i]->GetFlags(), alone->GetFlags());
    }
    EXPECT_NE(dynamic_cast<const DG_StartChatRow*>(rows[0].get()), nullptr);
}

// The store away stands for any read that fails: the chat, and its caption,
// are read again when the chat is next shown, not kept as empty.
TEST_F(HistoryCacheLoadTest, AChatReadWhenTheStoreFailedIsReadAgainWhenNextShown)
{
    const int64_t chat = Chat(L"alice", 1, 3, 46000);
    UnLoadConvologStore();
    mCache->LoadChatList({ chat });
    WaitForLoad();
    EXPECT_EQ(mGrid.GetRowCount(), 0);
    EXPECT_EQ(mCache->GetChatUsers(chat), L"()");

    LoadConvologStore();
    mCache->LoadChatList({ chat });
    WaitForLoad();
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ chat }));
    EXPECT_EQ(mGrid.GetRowCount(), 3);
    EXPECT_NE(mCache->GetChatUsers(chat), L"()");
    EXPECT_EQ(mCache->GetChatUsers(chat), mCache->BuildParticipantsCaption(DBGetChatUsers(chat)));
}

TEST_F(HistoryCacheLoadTest, ClearStopsTheLoaderAndEmptiesTheGridAndTheCache)
{
    // Thirty chats of three messages: four are shown at once and 26 are still to be shown when
    // Clear is called.
    for (int i = 0; i < 30; ++i)
        Chat(L"alice", i, 3, 46000 + i);
    Reread();
    mCache->BeginLoad({ L"alice" });
    mCache->Clear();
    WaitForLoad();
    EXPECT_EQ(mGrid.GetRowCount(), 0) << "nothing the stopped loader posted is shown";
    EXPECT_EQ(mCache->GetChatUsers(-5), L"()");
}

}  // namespace
