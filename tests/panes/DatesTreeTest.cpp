// The dates tree: reading date texts, its shape, keys and chat ids, finding
// and deleting chats, and what its keys, clicks and menu send.
#include "PanesResources.h"
#include "panes/DateText.h"
#include "panes/DatesTreeView.h"
#include "panes/MonthNames.h"
#include "common/CustomMessages.h"

#include "PaneTestSupport.h"

#include <algorithm>
#include <clocale>
#include <thread>

// Tests the date-text helpers on their own, then a real tree control that files chats under year,
// month and day nodes. The helpers cut a "yyyy-mm-dd hh:mm:ss" text into node captions and join
// captions back into such a key. The fixture creates the tree inside the host window and names
// that host as both notify windows. The tree tests add chats, find nodes by their path of
// captions, and check texts, open state, images and chat ids, or the messages the host counted.
TEST(DateText, PartsOfADateTextAndTheKeyBuiltBack)
{
    // Month captions depend on the user's locale, so expected values index this list instead of
    // spelling a name: month 11 is months[10].
    const std::vector<std::wstring>& months = MonthNames();
    ASSERT_EQ(12u, months.size());
    struct Case {
        const wchar_t* date;
        const wchar_t* year;
        std::wstring month;
        const wchar_t* day;
        const wchar_t* time;
    };
    const Case cases[] = {
        {L"2011-11-14 10:22:33", L"2011", months[10], L"14", L"10:22:33"},
        {L"  2012-01-02 00:00:01", L"2012", months[0], L"02", L"00:00:01"},
        {L"2011-13-14 10:22:33", L"2011", L"", L"14", L"10:22:33"},  // no 13th month, no reading past the list
        {L"2011-00-14 10:22:33", L"2011", L"", L"14", L"10:22:33"},
        {L"2011-11", L"2011", L"", L"11", L""},
        {L"no date", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.year, GetDateYear(c.date)) << c.date;
        EXPECT_EQ(c.month, GetDateMonthName(c.date)) << c.date;
        EXPECT_EQ(c.day, GetDateDay(c.date)) << c.date;
        EXPECT_EQ(c.time, GetDateTime(c.date)) << c.date;
    }
    // The last argument is a chat node's whole caption; the key keeps its time and drops the
    // participants. A month name not in the list becomes 00, which the cases above read back as no
    // month.
    EXPECT_EQ(L"2011-11-14 10:22:33", MakeDateKey(L"2011", months[10], L"14", L"10:22:33 alice, bob"));
    EXPECT_EQ(L"2011-00-14 10:22:33", MakeDateKey(L"2011", L"Brumaire", L"14", L"10:22:33 alice"));
    EXPECT_EQ(0, MonthNumber(L"Brumaire"));
    EXPECT_EQ(12, MonthNumber(months[11]));
}

TEST(DateText, MonthNamesAreTheUsersAndLeaveTheLocaleAlone)
{
    // Passing null only queries the locale. The result is copied into a string because a later
    // setlocale call may overwrite the returned buffer.
    const std::string before = setlocale(LC_ALL, nullptr);
    const std::vector<std::wstring>& months = MonthNames();
    wchar_t november[80] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME11, november, 80);
    EXPECT_EQ(november, months[10]);
    // Compares addresses, not contents: both calls must return the same vector.
    EXPECT_EQ(&months, &MonthNames());  // filled once
    EXPECT_EQ(before, setlocale(LC_ALL, nullptr));
}

TEST(DateText, SeasonsOfTheMonths)
{
    // Indexed by month number, with 0 and 13 as the out-of-range ends that give 5. December,
    // January and February share 2, so the winter group wraps round the year's end.
    const int expected[14] = {5, 2, 2, 3, 3, 3, 1, 1, 1, 4, 4, 4, 2, 5};
    for (int month = 0; month <= 13; ++month)
        EXPECT_EQ(expected[month], SeasonImage(month)) << month;
}

namespace {

class DatesTreeTest : public PaneTest {
protected:
    void SetUp() override
    {
        RECT area = {0, 0, 320, 480};
        tree.Create(mHost, area, nullptr,
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASLINES | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS,
                    WS_EX_CLIENTEDGE, 116U);
        tree.InitTree();
        // With one window in both roles, date changes and delete requests are counted in the same
        // place.
        tree.SetNotifyWindows(mHost, mHost);
    }
    // Two chats share a day and the third has its own year. The last field is what CollectChatIds
    // returns (7, 8, 9), not the first one.
    void AddChats()
    {
        tree.AddDate({1, L"2011-11-14 10:22:33", L"alice, bob", 7});
        tree.AddDate({2, L"2011-11-14 18:05:00", L"carol", 8});
        tree.AddDate({3, L"2012-01-02 09:00:00", L"dave", 9});
    }
    bool IsOpen(HTREEITEM item) { return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
    // Takes 1 to 12; a number outside that range would index past the list.
    std::wstring Month(int n) { return MonthNames()[n - 1]; }

    DatesTreeView tree;
};

}  // namespace

TEST_F(DatesTreeTest, ChatsOverTwoYearsMakeTheirYearsMonthsAndDays)
{
    // Added one at a time instead of through AddChats, so the open state can be checked while the
    // tree still has a single month.
    tree.AddDate({1, L"2011-11-14 10:22:33", L"alice, bob", 7});
    tree.AddDate({2, L"2011-11-14 18:05:00", L"carol", 8});
    HTREEITEM year = ItemAt(tree, {L"2011"});
    HTREEITEM month = ItemAt(tree, {L"2011", Month(11)});
    HTREEITEM day = ItemAt(tree, {L"2011", Month(11), L"14"});
    ASSERT_NE(nullptr, day);
    EXPECT_EQ((std::vector<std::wstring>{L"10:22:33 alice, bob", L"18:05:00 carol"}), ChildTexts(tree, day));
    EXPECT_TRUE(IsOpen(year));
    EXPECT_FALSE(IsOpen(month));
    EXPECT_FALSE(IsOpen(day));

    tree.AddDate({3, L"2012-01-02 09:00:00", L"dave", 9});
    EXPECT_EQ((std::vector<std::wstring>{L"2011", L"2012"}), ChildTexts(tree, TVI_ROOT));
    EXPECT_TRUE(IsOpen(ItemAt(tree, {L"2012"})));
    EXPECT_TRUE(IsOpen(month));  // the first month opens when a second comes

    // Month nodes carry their season's image: November 4, January 2. Years, days and chats have
    // fixed ones.
    EXPECT_EQ(0, ItemImage(tree, year));
    EXPECT_EQ(4, ItemImage(tree, month));
    EXPECT_EQ(2, ItemImage(tree, ItemAt(tree, {L"2012", Month(1)})));
    EXPECT_EQ(5, ItemImage(tree, day));
    EXPECT_EQ(6, ItemImage(tree, TreeView_GetChild(tree, day)));

    // A new chat shown live goes first among its siblings.
    tree.AddDateAtTop({4, L"2013-03-01 08:00:00", L"erin", 10});
    // Joins the existing day, so the handle in day stays usable, and comes before 10:22:33
    // although its time is the latest.
    tree.AddDateAtTop({5, L"2011-11-14 20:00:00", L"frank", 11});
    EXPECT_EQ(L"2013", ChildTexts(tree, TVI_ROOT).front());
    EXPECT_EQ(L"20:00:00 frank", ChildTexts(tree, day).front());
    ExpandFirstTreePath(tree);
    KeepScreenshot(L"Panes.DatesTree");
}

TEST_F(DatesTreeTest, ChatsFromOtherThreadsAreAddedOnTheTreesOwnThread)
{
    AddChats();
    // The flag chooses the end (false) or the top (true). Each thread is joined before the next
    // starts, which fixes the posting order; the nodes are checked only after this thread pumps
    // its messages.
    std::thread loader([this] { tree.PostDate({4, L"2011-10-01 08:00:00", L"loaded", 20}, false); });
    loader.join();
    std::thread live([this] { tree.PostDate({5, L"2013-02-03 10:00:00", L"live", 21}, true); });
    live.join();
    PumpPaneMessages();
    EXPECT_EQ((std::vector<std::wstring>{L"2013", L"2011", L"2012"}), ChildTexts(tree, TVI_ROOT));
    // Siblings keep the order they were added in, not date order: October came later, so it
    // follows November.
    EXPECT_EQ((std::vector<std::wstring>{Month(11), Month(10)}), ChildTexts(tree, ItemAt(tree, {L"2011"})));
    EXPECT_TRUE(IsOpen(ItemAt(tree, {L"2013", Month(2), L"03"})));  // the first path opens
    std::vector<int64_t> ids;
    tree.CollectChatIds(ItemAt(tree, {L"2013"}), ids);
    EXPECT_EQ(std::vector<int64_t>{21}, ids);
    // The live chat's insertion at the top is not left behind for later ones.
    tree.AddDate({6, L"2010-05-06 07:00:00", L"later", 22});
    EXPECT_EQ(L"2010", ChildTexts(tree, TVI_ROOT).back());
}

TEST_F(DatesTreeTest, ChatItemsGiveTheirKeysAndChatIds)
{
    AddChats();
    HTREEITEM year = ItemAt(tree, {L"2011"});
    HTREEITEM first = ItemAt(tree, {L"2011", Month(11), L"14", L"10:22:33 alice, bob"});
    // A chat's key is put together from its own caption and those of its parents; a year node
    // alone has no full date and gives an empty key.
    EXPECT_EQ(L"2011-11-14 10:22:33", tree.GetDateKey(first));
    EXPECT_EQ(L"", tree.GetDateKey(year));

    struct Case {
        HTREEITEM item;
        std::vector<int64_t> ids;
    };
    const Case cases[] = {{first, {7}}, {year, {7, 8}}, {ItemAt(tree, {L"2012", Month(1)}), {9}}};
    for (const Case& c : cases) {
        std::vector<int64_t> ids;
        tree.CollectChatIds(c.item, ids);
        // Sorted because the order of collection is not part of what is checked.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(c.ids, ids) << ItemText(tree, c.item);
    }
}

TEST_F(DatesTreeTest, FindingAndDeletingLeaveNoEmptyNodes)
{
    AddChats();
    const UINT count = TreeView_GetCount(tree);
    // The first search misses at the year; the second matches a stored time but not its
    // participants. Neither may create nodes on the way, hence the unchanged count.
    EXPECT_EQ(nullptr, tree.FindDateItem(L"2010-05-05 10:00:00", L"nobody"));
    EXPECT_EQ(nullptr, tree.FindDateItem(L"2011-11-14 10:22:33", L"nobody"));
    EXPECT_EQ(count, TreeView_GetCount(tree));

    HTREEITEM second = tree.FindDateItem(L"2011-11-14 18:05:00", L"carol");
    ASSERT_NE(nullptr, second);
    tree.DeleteItemWithEmptyParents(second);
    // The day still holds the 10:22:33 chat, so just one node goes: 9 become 8. Deleting that last
    // chat then takes its day, month and year along.
    EXPECT_EQ(count - 1, TreeView_GetCount(tree));
    tree.DeleteItemWithEmptyParents(tree.FindDateItem(L"2011-11-14 10:22:33", L"alice, bob"));
    EXPECT_EQ((std::vector<std::wstring>{L"2012"}), ChildTexts(tree, TVI_ROOT));

    // The forgotten nodes are made again, live, for a new chat of that day.
    tree.AddDate({6, L"2011-11-14 11:00:00", L"gina", 12});
    EXPECT_NE(nullptr, tree.FindDateItem(L"2011-11-14 11:00:00", L"gina"));
    tree.Clear();
    EXPECT_EQ(0u, TreeView_GetCount(tree));
    EXPECT_EQ(nullptr, tree.FindDateItem(L"2012-01-02 09:00:00", L"dave"));
}

TEST_F(DatesTreeTest, EnterSpaceAndClicksTellTheDateWindow)
{
    AddChats();
    HTREEITEM year = ItemAt(tree, {L"2011"});
    tree.SelectItem(year);
    PressKey(tree, VK_RETURN);
    // A count of one after selecting and pressing Enter shows that selecting from code sends
    // nothing. Moving with the arrow key below is silent too.
    EXPECT_EQ(1, mHost.Count(UM_DATE_CHANGED));
    EXPECT_EQ(reinterpret_cast<WPARAM>(year), mHost.LastWParam(UM_DATE_CHANGED));
    PressKey(tree, VK_DOWN);
    EXPECT_EQ(1, mHost.Count(UM_DATE_CHANGED));
    PressKey(tree, VK_SPACE);
    EXPECT_EQ(2, mHost.Count(UM_DATE_CHANGED));

    HTREEITEM chat = ItemAt(tree, {L"2012", Month(1), L"02", L"09:00:00 dave"});
    // An item under a collapsed parent has no rectangle to click, so the branches are opened
    // first.
    ExpandTreeBranch(TreeView_GetRoot(tree), tree, TVE_EXPAND);
    Click(tree, ItemPoint(tree, chat));
    EXPECT_EQ(reinterpret_cast<WPARAM>(chat), mHost.LastWParam(UM_DATE_CHANGED));
}

TEST_F(DatesTreeTest, TheMenuOpensABranchAndAsksToClearThePeriod)
{
    EXPECT_TRUE(ShowAndCloseMenu(tree, WM_RBUTTONDOWN, {50, 50}).empty());  // nothing to choose

    AddChats();
    // A second day in November, so that expanding the month has to open more than one child.
    tree.AddDate({4, L"2011-11-20 10:00:00", L"hank", 13});
    HTREEITEM month = ItemAt(tree, {L"2011", Month(11)});
    tree.SelectItem(month);
    std::vector<MenuItemState> menu = ShowAndCloseMenu(tree, WM_RBUTTONDOWN, ItemPoint(tree, month));
    ASSERT_EQ(2u, menu.size());
    EXPECT_EQ(ID_DATES_EXPAND_ALL, menu[0].id);
    EXPECT_EQ(ID_DATES_CLEAR_HISTORY, menu[1].id);
    EXPECT_EQ(month, tree.GetSelectedItem());  // the right click leaves the caret

    // The menu was closed without a choice, so the command is sent directly; SendMessage returns
    // after the tree has handled it, and the state can be read at once.
    tree.SendMessage(WM_COMMAND, ID_DATES_EXPAND_ALL);
    EXPECT_TRUE(IsOpen(ItemAt(tree, {L"2011", Month(11), L"14"})));
    EXPECT_TRUE(IsOpen(ItemAt(tree, {L"2011", Month(11), L"20"})));

    tree.SendMessage(WM_COMMAND, ID_DATES_CLEAR_HISTORY, 0);
    EXPECT_EQ(1, mHost.Count(UM_DELETE_PERIOD_MESSAGES));
    // The request carries the command id, unlike a date change, which carries the item's handle.
    EXPECT_EQ(static_cast<WPARAM>(ID_DATES_CLEAR_HISTORY), mHost.LastWParam(UM_DELETE_PERIOD_MESSAGES));
}
