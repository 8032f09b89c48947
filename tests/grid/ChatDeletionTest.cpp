// Deleting whole chats by their ids: exactly those chats go from the store,
// the grid and the cache, also when another chat starts in the same second or
// the grid does not show the chat; without a store nothing goes.
#include "GridFixture.h"

#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"

namespace {

class ChatDeletionTest : public GridFixture {
protected:
    std::vector<int64_t> DeleteChats(const std::vector<int64_t>& chatIds)
    {
        return HistoryDeletion(mDeletionView, mCache.get()).DeleteChats(HistoryDeletion::AsTheyStand(chatIds));
    }
    int64_t ChatId(const std::wstring& name)
    {
        return DBGetChatIdByName(&name);
    }
    std::vector<int64_t> ShownChats()
    {
        std::vector<int64_t> chats;
        for (int i = 0; i < mGrid.GetRowCount(); ++i)
            if (chats.empty() || chats.back() != GridList(mGrid).RowAt(i)->chatId)
                chats.push_back(GridList(mGrid).RowAt(i)->chatId);
        return chats;
    }
};

TEST_F(ChatDeletionTest, ExactlyTheChosenChatsGoEvenWhenAnotherStartsInTheSameSecond)
{
    // Both chats start at the same second.
    Store(L"#me/$alice", L"alice", L"Alice starts", 46000.40, 3);
    Store(L"#me/$bob", L"bob", L"Bob starts at the same time", 46000.40, 3);
    Store(L"#me/$bob", L"me", L"and goes on", 46000.41);
    mChats = { ChatId(L"#me/$alice"), ChatId(L"#me/$bob") };
    CreateGrid();
    mCache->GetChatRows(mChats[0]);
    mCache->GetChatRows(mChats[1]);

    EXPECT_EQ(DeleteChats({ mChats[1] }), std::vector<int64_t>{ mChats[1] });
    EXPECT_EQ(ChatId(L"#me/$bob"), -1);
    EXPECT_EQ(ChatId(L"#me/$alice"), mChats[0]);
    EXPECT_EQ(ShownChats(), std::vector<int64_t>{ mChats[0] });
    EXPECT_TRUE(mCache->CachedRows(mChats[1]).empty());
    EXPECT_EQ(mCache->CachedRows(mChats[0]).size(), 1u);
}

TEST_F(ChatDeletionTest, ChatsTheGridDoesNotShowAreDeletedToo)
{
    FillTwoChats();
    CreateGrid();
    mGrid.Clear();  // a filter, or a loader still running, leaves them out of the grid
    EXPECT_EQ(DeleteChats(mChats), mChats);
    EXPECT_EQ(ChatId(L"#me/$alice"), -1);
    EXPECT_EQ(ChatId(L"#me/$bob"), -1);
}

TEST_F(ChatDeletionTest, WithoutTheStoreNothingIsDeletedAndTheRowsStay)
{
    FillTwoChats();
    CreateGrid();
    const int rows = mGrid.GetRowCount();
    UnLoadConvologStore();
    EXPECT_TRUE(DeleteChats({ mChats[0] }).empty());
    EXPECT_EQ(mGrid.GetRowCount(), rows);
    LoadConvologStore();
    EXPECT_EQ(ChatId(L"#me/$alice"), mChats[0]);
}

}  // namespace
