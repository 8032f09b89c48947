#include "TestRows.h"

#include "grid/GridRowList.h"
#include "grid/TextMatcher.h"
#include "util/DateTimeKey.h"
#include "util/LocalTime.h"

#include "LocalTimes.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// The grid's tests run in a zone with summer time (see CMakeLists.txt).
const bool g_windowsTimeZone = UseWindowsTimeZone();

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
        // The matcher is captured by value because the list keeps using the predicate after this
        // method returns, for rows that are added or replaced while the filter is on.
        mList.ApplyFilter([matcher](const std::wstring& body) { return matcher.Matches(body); },
                          [this](const DG_ROW& row) {
                              // The made row carries the same message id and body as the original,
                              // with bit 1 added to its flags, so only the object itself tells the
                              // two apart.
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

    // Compares the objects and not the ids, as a made start row has the id of the row it replaces.
    // An expired entry locks to null and so matches no shown row.
    bool ShownAsMadeStart(size_t i) const
    {
        for (const auto& made : mMadeStarts) {
            if (made.lock() == mList.Row(i))
                return true;
        }
        return false;
    }

    GridRowList mList;
    // Weak pointers, so that noting the rows here does not keep them alive and a test can see when
    // the list lets go of them.
    std::vector<std::weak_ptr<const DG_ROW>> mMadeStarts;
};

TEST_F(GridRowListTest, ARowHiddenByTheFilterIsStillHeld)
{
    Filter(L"x");
    // A negative position means "not shown"; HoldsMessage looks at the full list instead.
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
    // A filter that matches nothing empties the view and leaves all six rows in the list.
    EXPECT_EQ(mList.FullCount(), 6u);
}

TEST_F(GridRowListTest, FilterWithMaskWrapsTheTextInStars)
{
    mList.Clear();
    mList.InsertFront({MakeRow(1, 1, L"xabcx", 3), MakeRow(1, 2, L"ac", 2)});
    // The mask becomes "*a?c*": in "xabcx" the question mark takes the b, while "ac" has no
    // character for it. Without the mask the text "a?c" is looked for literally and is in neither
    // row.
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
    // Position 3 is message 22 in the filtered view. The mark has to be found by message
    // afterwards, because its position changes when the filter is cleared.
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
    // The first run of chat 7 ends at position 5, so the new row takes position 6 and the later
    // run is passed over. Chat 99 has no rows, so its row goes to the very end.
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

// Rows at these times, each in a chat of its own.
GridRowList RowsAt(const std::vector<int64_t>& times)
{
    GridRowList list;
    std::vector<RowPtr> rows;
    for (size_t i = 0; i < times.size(); ++i) {
        RowContent content;
        FormatRowTime(times[i], content.time);
        content.chatId = content.messageId = static_cast<int64_t>(i);
        rows.push_back(std::make_shared<DG_ROW>(3, 1, std::move(content)));
    }
    list.InsertFront(rows);
    return list;
}

// A key is the first row whose local time writes as the key, as the dates
// tree writes a chat's time.
TEST(GridRowListTime, FindsTheFirstRowWhoseLocalTimeWritesAsTheKey)
{
    // 02:30 comes twice on 27 October 2024, in summer time and an hour later in winter time.
    const int64_t summer = LocalSeconds(2024, 10, 27, 1, 30) + 3600;
    const int64_t winter = summer + 3600;
    ASSERT_EQ(FormatDateTime(summer), L"2024-10-27 02:30:00");
    ASSERT_EQ(FormatDateTime(winter), L"2024-10-27 02:30:00") << "the test's zone repeats the hour";
    const int64_t noon = LocalSeconds(2024, 6, 15, 12);
    const int64_t noTime = -1;  // before 1970: the runtime has no local time for it
    ASSERT_EQ(FormatDateTime(noTime), L"");
    struct Case {
        const char* name;
        std::vector<int64_t> rows;
        std::wstring key;
        int found;
    } cases[] = {
        {"a row without time is not a row at the key", {noTime, noon}, FormatDateTime(noon), 1},
        {"the empty key stands for a row without time", {noon, noTime}, L"", 1},
        {"a key no row has", {noon, noon + 2}, FormatDateTime(noon + 1), -1},
        {"a key in the hour summer time skips", {noon}, L"2024-03-31 02:30:00", -1},
        {"a key that is no time", {noon}, L"noon", -1},
        {"the repeated hour's summer row", {noon, summer, winter}, L"2024-10-27 02:30:00", 1},
        {"the repeated hour's winter row", {noon, winter, summer}, L"2024-10-27 02:30:00", 1},
        {"the first of several rows with the same time", {noon - 1, noon, noon, noon}, FormatDateTime(noon), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowsAt(c.rows).FindTime(DateTimeKey(c.key)), c.found) << c.name;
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
