#include "TestRows.h"

#include "grid/GridRowList.h"
#include "grid/TextMatcher.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

class GridRowListTest : public ::testing::Test {
protected:
    // Chat 1: messages 10 "a x", 11 "b", 12 "x c"; chat 2: 20 "d", 21 "x", 22 "x".
    void SetUp() override
    {
        std::vector<RowPtr> rows = MakeChat(1, 10, {L"a x", L"b", L"x c"});
        std::vector<RowPtr> second = MakeChat(2, 20, {L"d", L"x", L"x"});
        rows.insert(rows.end(), second.begin(), second.end());
        mList.InsertFront(rows);
    }

    void Filter(const std::wstring& text, bool useMask = false)
    {
        TextMatcher matcher(text, useMask);
        mList.ApplyFilter([matcher](const std::wstring& body) { return matcher.Matches(body); },
                          [this](const DG_ROW& row) {
                              RowPtr start = MakeRow(row.chatId, row.messageId, row.body, row.GetFlags() | 1);
                              mMadeStarts.push_back(start);
                              return start;
                          });
    }

    std::vector<int64_t> ShownIds() const
    {
        std::vector<int64_t> ids;
        for (size_t i = 0; i < mList.Count(); ++i)
            ids.push_back(mList.Row(i)->messageId);
        return ids;
    }

    bool ShownAsMadeStart(size_t i) const
    {
        for (const auto& made : mMadeStarts) {
            if (made.lock() == mList.Row(i))
                return true;
        }
        return false;
    }

    GridRowList mList;
    std::vector<std::weak_ptr<const DG_ROW>> mMadeStarts;
};

TEST_F(GridRowListTest, ARowHiddenByTheFilterIsStillHeld)
{
    Filter(L"x");
    EXPECT_LT(mList.FindMessage(11), 0);
    EXPECT_TRUE(mList.HoldsMessage(11));
    EXPECT_TRUE(mList.HoldsMessage(22));
    EXPECT_FALSE(mList.HoldsMessage(99));
}

TEST_F(GridRowListTest, FilterKeepsMatchesAndOpensEachChatRunWithAStartRow)
{
    Filter(L"x");
    EXPECT_EQ(ShownIds(), (std::vector<int64_t>{10, 12, 21, 22}));
    // 10 opens its chat, 12 follows a match of its chat, 21 follows one of chat 1.
    EXPECT_FALSE(ShownAsMadeStart(0));
    EXPECT_FALSE(ShownAsMadeStart(1));
    EXPECT_TRUE(ShownAsMadeStart(2));
    EXPECT_FALSE(ShownAsMadeStart(3));
    EXPECT_EQ(mMadeStarts.size(), 1u);

    Filter(L"");
    EXPECT_EQ(mList.Count(), 6u);
    Filter(L"nothing");
    EXPECT_EQ(mList.Count(), 0u);
    EXPECT_EQ(mList.FullCount(), 6u);
}

TEST_F(GridRowListTest, FilterWithMaskWrapsTheTextInStars)
{
    mList.Clear();
    mList.InsertFront({MakeRow(1, 1, L"xabcx", 3), MakeRow(1, 2, L"ac", 2)});
    Filter(L"a?c", true);
    EXPECT_EQ(ShownIds(), (std::vector<int64_t>{1}));
    Filter(L"a?c", false);
    EXPECT_EQ(mList.Count(), 0u);
}

TEST_F(GridRowListTest, ChangesWhileFilteredReachTheFullList)
{
    Filter(L"x");
    mList.AddAfterChat(MakeRow(1, 13, L"x new"));    // shown, after chat 1
    mList.AddAfterChat(MakeRow(2, 23, L"hidden"));   // not shown, yet kept
    mList.InsertFront({MakeRow(3, 30, L"x front", 3)});
    ASSERT_TRUE(mList.Replace(21, MakeRow(2, 21, L"no longer")));
    RemoveShown(mList, {static_cast<size_t>(mList.FindMessage(12))});
    EXPECT_EQ(ShownIds(), (std::vector<int64_t>{30, 10, 13, 22}));
    EXPECT_TRUE(ShownAsMadeStart(3)) << "22 now opens chat 2's run of matches";

    mList.ClearFilter();
    EXPECT_EQ(ShownIds(), (std::vector<int64_t>{30, 10, 11, 13, 20, 21, 22, 23}));
    EXPECT_EQ(mList.Row(5)->body, L"no longer");
    for (const auto& made : mMadeStarts)
        EXPECT_TRUE(made.expired()) << "the rows the filter made are freed with it";
}

TEST_F(GridRowListTest, FrontInsertionWhileFilteredRedecidesTheFirstOldMatch)
{
    Filter(L"x");
    RemoveShown(mList, {0, 1});  // 10 and 12 go: 21 now opens the view as a start row
    ASSERT_TRUE(ShownAsMadeStart(0));
    size_t shown = mList.InsertFront({MakeRow(2, 19, L"x earlier", 2)});
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(ShownIds(), (std::vector<int64_t>{19, 21, 22}));
    EXPECT_TRUE(ShownAsMadeStart(0));
    EXPECT_FALSE(ShownAsMadeStart(1)) << "21 follows a match of its own chat now";
}

TEST_F(GridRowListTest, SelectionMarksBelongToTheMessageAcrossFilters)
{
    mList.SetSelected(static_cast<size_t>(mList.FindMessage(21)), true);
    Filter(L"x");
    EXPECT_TRUE(mList.IsSelected(2)) << "the start row stands for message 21";
    mList.SetSelected(3, true);
    mList.ClearFilter();
    EXPECT_TRUE(mList.IsSelected(static_cast<size_t>(mList.FindMessage(22))));
}

TEST(GridRowListPlacement, LiveRowGoesAfterTheFirstRunOfItsChat)
{
    GridRowList list;
    // Chat 7 fills positions 3 to 5 and again 9.
    std::vector<int64_t> chats{1, 1, 2, 7, 7, 7, 2, 3, 3, 7};
    std::vector<RowPtr> rows;
    for (size_t i = 0; i < chats.size(); ++i)
        rows.push_back(MakeRow(chats[i], static_cast<int64_t>(i), L"b"));
    list.InsertFront(rows);
    list.AddAfterChat(MakeRow(7, 100, L"new"));
    list.AddAfterChat(MakeRow(99, 101, L"other chat"));
    EXPECT_EQ(list.Row(6)->messageId, 100);
    EXPECT_EQ(list.Row(list.Count() - 1)->messageId, 101);
    EXPECT_FALSE(list.Replace(12345, MakeRow(7, 12345, L"absent")));
}

TEST(GridRowListPlacement, FrontInsertionsKeepTheOrderWhileTheListGrowsAndShrinks)
{
    GridRowList list;
    std::deque<int64_t> expected;
    int64_t id = 0;
    // Batches larger and smaller than the room kept in front, with removals between.
    for (size_t count : {1u, 2u, 5u, 0u, 13u, 1u, 40u, 3u, 100u}) {
        std::vector<RowPtr> batch;
        std::vector<int64_t> ids;
        for (size_t i = 0; i < count; ++i) {
            batch.push_back(MakeRow(static_cast<int64_t>(count), ++id, L"b"));
            ids.push_back(id);
        }
        EXPECT_EQ(list.InsertFront(batch), count);
        expected.insert(expected.begin(), ids.begin(), ids.end());
        if (list.Count() > 4) {
            RemoveShown(list, {0, 3, list.Count() - 1});
            expected.erase(expected.end() - 1);
            expected.erase(expected.begin() + 3);
            expected.erase(expected.begin());
        }
    }
    std::vector<int64_t> shown;
    for (size_t i = 0; i < list.Count(); ++i)
        shown.push_back(list.Row(i)->messageId);
    EXPECT_EQ(shown, std::vector<int64_t>(expected.begin(), expected.end()));
}

TEST(GridRowListOwnership, RemovedAndClearedRowsAreReleased)
{
    GridRowList list;
    RowPtr kept = MakeRow(1, 1, L"k", 3);
    std::weak_ptr<const DG_ROW> removed;
    {
        RowPtr row = MakeRow(1, 2, L"r");
        removed = row;
        list.InsertFront({kept, row});
    }
    RemoveShown(list, {1});
    EXPECT_TRUE(removed.expired());
    EXPECT_EQ(kept.use_count(), 2);
    list.Clear();
    EXPECT_EQ(kept.use_count(), 1);
}

}  // namespace
