// The navigation panel: the layout arithmetic, the panes collapsing and
// opening in a real window with their settings, and the trees'
// notifications turned into the history window's actions.
#include "panes/CNestedWindow.h"
#include "panes/PanelLayout.h"
#include "settings/IniFile.h"
#include "panes/MonthNames.h"
#include "common/Commander.h"
#include "util/LogFiles.h"
#include "util/Logging.h"

#include "DirectoryPaneTest.h"
#include "TestFiles.h"

#include <algorithm>
#include <thread>

using namespace PanelLayout;

TEST(PanelLayout, BarsAfterAToggleForEachState)
{
    // The 396 and 452 in the rows below are 400 and 456 less the 4 pixels of a bar. Shares are cut
    // to whole pixels: 0.6 of 396 is 237.6 and gives 237, 0.7 of 396 is 277.2 and gives 277, 0.9
    // of 452 is 406.8 and gives 406.
    const Sizes sizes = {456, 21, 456, 400, 400};
    const Ratios ratios = {0.6, 0.3, 0.1};
    struct Case {
        int oldState, newState;
        Splitter outer, inner;
    };
    // A collapsed pane keeps the 21 pixels of its title. Collapsed Bookmarks fixes the outer bar
    // at 456 - 21 = 435; collapsed Calendar fixes the inner bar 21 above the outer one, so 400
    // gives 379, 406 gives 385 and 435 gives 414; collapsed Users fixes the inner bar at 21. With
    // Users and Calendar both collapsed the outer bar stands at 2 * 21 = 42. Where the plan names
    // no pixel position it holds -1.
    const Case cases[] = {
        {kUsers, 0, {true, -1}, {true, 237}},            // Users opens with its share of 396
        {kCalendar, 0, {true, -1}, {true, 277}},         // Calendar opens: 0.7 of 396 above it
        {kBookmarks, 0, {true, 406}, {true, -1}},        // Bookmarks opens: 0.9 of 452 above it
        {0, kBookmarks, {false, 435}, {true, -1}},
        {0, kCalendar, {true, 400}, {false, 379}},
        {kBookmarks | kCalendar, kCalendar, {true, 406}, {false, 385}},
        {0, kCalendar | kBookmarks, {false, 435}, {false, 414}},
        {0, kUsers, {true, -1}, {false, 21}},
        {kBookmarks | kUsers, kUsers, {true, 406}, {false, 21}},
        {0, kUsers | kBookmarks, {false, 435}, {false, 21}},
        {0, kUsers | kCalendar, {false, 42}, {false, 21}},
        {kUsers | kCalendar, kAllCollapsed, {false, 42}, {false, 21}},
    };
    for (const Case& c : cases) {
        const Plan plan = Relayout(c.oldState, c.newState, sizes, ratios);
        EXPECT_EQ(c.outer.resizable, plan.outer.resizable) << c.oldState << " to " << c.newState;
        EXPECT_EQ(c.outer.position, plan.outer.position) << c.oldState << " to " << c.newState;
        EXPECT_EQ(c.inner.resizable, plan.inner.resizable) << c.oldState << " to " << c.newState;
        EXPECT_EQ(c.inner.position, plan.inner.position) << c.oldState << " to " << c.newState;
    }
}

TEST(PanelLayout, BarsAfterAResizeAndRatiosOfOpenPanes)
{
    // The index is the state: bit 1 is Bookmarks, 2 Calendar and 4 Users. State 3, for example,
    // has Bookmarks and Calendar collapsed, so the outer bar is at 456 - 21 = 435 and the inner
    // one at 435 - 21 = 414. In state 2 the outer bar stays at 400 and the inner one goes to 379.
    const int inner[8] = {-1, -1, 379, 414, 21, 21, 21, 21};
    const int outer[8] = {-1, 435, -1, 435, -1, 435, 42, 42};
    for (int state = 0; state < 8; ++state) {
        EXPECT_EQ(inner[state], InnerPositionOnSize(state, 456, 400)) << state;
        EXPECT_EQ(outer[state], OuterPositionOnSize(state, 456)) << state;
    }
    // The bar's 4 pixels do not count: 200 / (404 - 4) = 0.5. A height of 26 is too close to the
    // title's 21 to be taken for an open pane.
    EXPECT_DOUBLE_EQ(0.5, RatioOfOpenPane(21, 200, 404, 0.3));
    EXPECT_DOUBLE_EQ(0.3, RatioOfOpenPane(21, 26, 404, 0.3));  // collapsed: the old share stays
}

namespace {

class RecordingCommander : public Commander {
public:
    void GoToChat(HTREEITEM item, const std::wstring& key) override { mGoneTo.emplace_back(item, key); }
    bool DeleteChats(const HistoryPeriod& period, std::wstring question) override
    {
        mDeleted.push_back(period);
        mQuestions.push_back(question);
        return true;
    }
    void RemoveMessageFromBookmarks(int64_t) override {}
    void CollectBookmarksWithMessages(const std::vector<int64_t>&, std::vector<std::wstring>&) override {}

    std::vector<std::pair<HTREEITEM, std::wstring>> mGoneTo;
    std::vector<HistoryPeriod> mDeleted;
    std::vector<std::wstring> mQuestions;
};

// The outer height, borders included, while PanelHeight below gives only the client area that the
// splitters and panes share.
int HeightOf(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

// The panel as the frame makes it; the settings file is a fresh one.
class PanelFixture {
protected:
    void MakePanel(SkypeInfo* directory, AllowHistoryList* allowed, HWND host)
    {
        mPanel = std::make_unique<CNestedWindow>();
        // The client edge takes part of the 460 pixels, so tests measure with PanelHeight and do
        // not count on this number. ASSERT_NE returns from the function it stands in, which is why
        // this helper has to return void.
        ASSERT_NE(nullptr, mPanel->CreateInFrame(host, {0, 0, 300, 460}, &mCommander, directory, allowed));
    }
    int Height(CollapsibleCtrl& pane) { return HeightOf(pane); }
    int PanelHeight()
    {
        RECT client;
        mPanel->GetClientRect(&client);
        return client.bottom;
    }
    void ClickTitle(CollapsibleCtrl& pane)
    {
        // The point lies inside the 21-pixel title. Click pumps the messages, so the pane has
        // already toggled when this returns.
        Click(pane.Title(), {40, 10});
    }

    // Members are destroyed from the last to the first: the panel goes before the commander it
    // points to, and the settings file object before the folder that holds the file. Keep this
    // order when adding members.
    TempFolder mSettings;
    std::unique_ptr<IIniFile> mFile;
    RecordingCommander mCommander;
    std::unique_ptr<CNestedWindow> mPanel;
};

// A panel without a contact directory or an allow-history list, enough for the tests of layout,
// titles and settings.
class PanelTest : public PaneTest, protected PanelFixture {
protected:
    void SetUp() override
    {
        mFile = UseSettingsFolder(mSettings);
        MakePanel(nullptr, nullptr, mHost);
    }
    void TearDown() override
    {
        // The base destroys the panel's window while the CNestedWindow object still exists; the
        // object itself goes later, with the fixture.
        PaneTest::TearDown();
        ForgetSettingsFolder();
    }
};

}  // namespace

TEST_F(PanelTest, DefaultSettingsShareTheHeightByTheDefaultRatios)
{
    mPanel->Load(mFile.get());
    const int height = PanelHeight();
    // Both splitters share out what is left after their own 4-pixel bar. For a client height of
    // 456 Bookmarks gets about 0.1 * 452 = 45 pixels. The tolerance of 2 covers the cutting to
    // whole pixels.
    EXPECT_NEAR(0.1 * (height - 4), Height(mPanel->BookmarksPane()), 2);
    const int inner = HeightOf(mPanel->InnerSplitter());
    EXPECT_NEAR(0.6 * (inner - 4), Height(mPanel->UsersPane()), 2);
    EXPECT_EQ(inner - 4, Height(mPanel->UsersPane()) + Height(mPanel->CalendarPane()));
    EXPECT_EQ(L"Users", mPanel->UsersPane().Title().Text());
    EXPECT_EQ(L"Calendar", mPanel->CalendarPane().Title().Text());
    EXPECT_EQ(L"Bookmarks", mPanel->BookmarksPane().Title().Text());
}

TEST_F(PanelTest, EachCombinationOfCollapsedPanesKeepsTitlesAndFillsTheRest)
{
    for (int state = 0; state < 8; ++state) {
        // Writes 8 to 15, so each state arrives with an extra bit set and PanesState has to give
        // back just the low three.
        mFile->WriteString(L"NestedWindowParam", L"PanesState", std::to_wstring(state | 8));  // high bits ignored
        mPanel->Load(mFile.get());
        PumpPaneMessages();
        EXPECT_EQ(state, mPanel->PanesState());
        const std::pair<int, CollapsibleCtrl*> panes[] = {{kUsers, &mPanel->UsersPane()},
                                                           {kCalendar, &mPanel->CalendarPane()},
                                                           {kBookmarks, &mPanel->BookmarksPane()}};
        for (const auto& [bit, pane] : panes) {
            const bool collapsed = state & bit;
            EXPECT_EQ(collapsed, pane->IsCollapsed()) << state << " " << bit;
            EXPECT_EQ(collapsed, pane->Title().ShowsCollapsed()) << state << " " << bit;
            EXPECT_EQ(!collapsed, ::IsWindowVisible(pane->Body()) != FALSE) << state << " " << bit;
            // With all three collapsed the Bookmarks pane takes the rest below its title.
            if (collapsed && state != kAllCollapsed) {
                EXPECT_EQ(21, Height(*pane)) << state << " " << bit;
            } else if (!collapsed) {
                EXPECT_GT(Height(*pane), 21) << state << " " << bit;
            }
        }
        // A bar can move only while there is an open pane on both sides. The inner one is fixed by
        // a collapsed Users or Calendar, the outer one by a collapsed Bookmarks or by both panes
        // above it being collapsed.
        const bool innerFixed = state & (kUsers | kCalendar);
        const bool outerFixed = (state & kBookmarks) || (state & (kUsers | kCalendar)) == (kUsers | kCalendar);
        EXPECT_EQ(!innerFixed, mPanel->InnerSplitter().IsResizable()) << state;
        EXPECT_EQ(!outerFixed, mPanel->OuterSplitter().IsResizable()) << state;
        // In each state the part above the bar, the bar itself and the Bookmarks pane fill the
        // client height with no gap or overlap.
        EXPECT_EQ(PanelHeight(), HeightOf(mPanel->InnerSplitter()) + Height(mPanel->BookmarksPane()) +
                                     mPanel->OuterSplitter().m_cxySplitBar)
            << state;
        if (state == kUsers + kBookmarks)
            KeepScreenshot(L"Panes.PanelUsersAndBookmarksCollapsed");
    }
    // The loop ends in state 7, all collapsed: the inner bar sits under one title and the outer
    // bar under two.
    EXPECT_EQ(21, mPanel->InnerSplitter().GetSplitterPos());
    EXPECT_EQ(42, mPanel->OuterSplitter().GetSplitterPos());
    KeepScreenshot(L"Panes.PanelAllCollapsed");
}

TEST_F(PanelTest, ATitleClickCollapsesAPaneAndTheNextOpensItWithItsShare)
{
    mPanel->Load(mFile.get());
    // Kept to compare with after the pane has been closed and opened again. The height is then
    // worked out anew from the pane's share, so it may differ by a pixel.
    const int users = Height(mPanel->UsersPane());
    ClickTitle(mPanel->UsersPane());
    EXPECT_TRUE(mPanel->UsersPane().IsCollapsed());
    EXPECT_TRUE(mPanel->UsersPane().Title().ShowsCollapsed());
    EXPECT_EQ(21, Height(mPanel->UsersPane()));
    EXPECT_FALSE(mPanel->InnerSplitter().IsResizable());
    EXPECT_TRUE(mPanel->OuterSplitter().IsResizable());

    ClickTitle(mPanel->UsersPane());
    EXPECT_FALSE(mPanel->UsersPane().IsCollapsed());
    EXPECT_NEAR(users, Height(mPanel->UsersPane()), 1);
    EXPECT_TRUE(mPanel->InnerSplitter().IsResizable());

    // A bigger panel keeps a collapsed pane at its title's height.
    ClickTitle(mPanel->BookmarksPane());
    mPanel->SetWindowPos(nullptr, 0, 0, 300, 470, SWP_NOMOVE | SWP_NOZORDER);
    PumpPaneMessages();
    EXPECT_EQ(21, Height(mPanel->BookmarksPane()));
    // The outer bar follows the bottom edge: the new client height less the Bookmarks title.
    EXPECT_EQ(PanelHeight() - 21, mPanel->OuterSplitter().GetSplitterPos());
}

TEST_F(PanelTest, TheTitleArrowFollowsThePaneWhicheverWayTheTitleIsPressed)
{
    mPanel->Load(mFile.get());
    CollapsibleCtrl& users = mPanel->UsersPane();
    users.Title().SetFocus();
    for (bool collapsed : {true, false}) {
        // The space key presses a focused button, so the first round collapses the pane and the
        // second opens it again.
        PressKey(users.Title(), VK_SPACE);
        EXPECT_EQ(collapsed, users.IsCollapsed());
        EXPECT_EQ(collapsed, users.Title().ShowsCollapsed());
    }

    // Pressed, moved off and released: no click, so the pane and its arrow stay open.
    Drag(users.Title(), {40, 10}, {{40, 80}});
    // The release at y = 80 is well below the title, which is 21 pixels high.
    EXPECT_FALSE(users.IsCollapsed());
    EXPECT_FALSE(users.Title().ShowsCollapsed());
}

TEST_F(PanelTest, TheThreeTreesShowTahomaAtElevenPixels)
{
    for (HWND tree : {static_cast<HWND>(mPanel->UsersTree()), static_cast<HWND>(mPanel->DatesTree()),
                      static_cast<HWND>(mPanel->BookmarksTree())}) {
        LOGFONTW font = {};
        // GetObjectW returns the number of bytes it filled in, so this stops the test before the
        // fields of an unread font are compared.
        ASSERT_EQ(static_cast<int>(sizeof(font)),
                  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tree, WM_GETFONT, 0, 0)), sizeof(font), &font));
        // A negative height asks for characters of 11 pixels, where a positive one would mean the
        // whole cell with its leading.
        EXPECT_EQ(-11, font.lfHeight);
        EXPECT_EQ(FW_NORMAL, font.lfWeight);
        EXPECT_EQ(OUT_STROKE_PRECIS, font.lfOutPrecision);
        EXPECT_EQ(CLIP_STROKE_PRECIS, font.lfClipPrecision);
        EXPECT_EQ(DRAFT_QUALITY, font.lfQuality);
        EXPECT_EQ(0x12, font.lfPitchAndFamily);
        EXPECT_STREQ(L"Tahoma", font.lfFaceName);
    }
}

TEST_F(PanelTest, AFixedBarCannotBeDraggedAndTitlesLightUpUnderTheMouse)
{
    mPanel->Load(mFile.get());
    CNonResizableSplitter& inner = mPanel->InnerSplitter();
    auto dragBar = [&](int by) {
        // One pixel into the bar, since its position is where the bar begins. The moves are
        // relative to this point, so a drag by 30 shifts a movable bar by exactly 30.
        const int bar = inner.GetSplitterPos() + 1;
        SetKeyDown(VK_LBUTTON, true);
        PostMessageW(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, bar));
        PostMessageW(inner, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, bar + by));
        PostMessageW(inner, WM_LBUTTONUP, 0, MAKELPARAM(50, bar + by));
        PumpPaneMessages();
        SetKeyDown(VK_LBUTTON, false);
    };
    const int open = inner.GetSplitterPos();
    dragBar(30);
    EXPECT_EQ(open + 30, inner.GetSplitterPos());

    // Collapsing Calendar fixes the inner bar, so the same drag in the other direction must leave
    // it in place.
    ClickTitle(mPanel->CalendarPane());
    const int fixed = inner.GetSplitterPos();
    dragBar(-30);
    EXPECT_EQ(fixed, inner.GetSplitterPos());

    CPaneTitle& title = mPanel->UsersPane().Title();
    // Sent and not posted, so the title has changed its state by the next line.
    title.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(title.IsHot());
    KeepScreenshot(L"Panes.PanelUsersTitleHot");
    title.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(title.IsHot());
}

TEST_F(PanelTest, SizesAndStatesRoundTripAndACollapsedPaneKeepsItsShare)
{
    mPanel->Load(mFile.get());
    mPanel->InnerSplitter().SetSplitterPos(150, true);
    // The bar was moved by code, so the share is brought up to date from the new height here,
    // while the pane is still open and has a height to measure.
    mPanel->CalendarPane().UpdateRatio();
    const double calendar = mPanel->CalendarPane().Ratio();
    ClickTitle(mPanel->CalendarPane());
    mPanel->Save(mFile.get());

    std::wstring value;
    // 2 is the Calendar bit alone.
    EXPECT_EQ(L"2", mFile->ReadString(value, L"NestedWindowParam", L"PanesState", L""));
    // The share is saved though the pane is collapsed, and the text form rounds it, hence the
    // tolerance.
    EXPECT_NEAR(calendar, std::stod(mFile->ReadString(value, L"NestedWindowParam", L"MiddlePartSize", L"")), 1e-5);
    const double users = mPanel->UsersPane().Ratio();
    const double bookmarks = mPanel->BookmarksPane().Ratio();

    CNestedWindow& old = *mPanel;
    // The window has to go first: MakePanel replaces mPanel, which frees the object behind it. The
    // reference must not be used after that.
    old.DestroyWindow();
    MakePanel(nullptr, nullptr, mHost);
    mPanel->Load(mFile.get());
    EXPECT_EQ(2, mPanel->PanesState());
    EXPECT_NEAR(users, mPanel->UsersPane().Ratio(), 1e-5);
    EXPECT_NEAR(calendar, mPanel->CalendarPane().Ratio(), 1e-5);
    EXPECT_NEAR(bookmarks, mPanel->BookmarksPane().Ratio(), 1e-5);
    EXPECT_EQ(21, Height(mPanel->CalendarPane()));

    // A ratio that is no number gives the pane its smallest size.
    mFile->WriteString(L"NestedWindowParam", L"BottomPartSize", L"wide");
    mFile->WriteString(L"NestedWindowParam", L"PanesState", L"0");
    mPanel->Load(mFile.get());
    EXPECT_EQ(21, Height(mPanel->BookmarksPane()));
}

namespace {

// The panel over the contact directory, with the history window's part played by the host, which
// gets the messages, and the commander, which gets the calls.
class PanelActionsTest : public DirectoryPaneTest, protected PanelFixture {
protected:
    void SetUp() override
    {
        DirectoryPaneTest::SetUp();
        mFile = std::make_unique<IniFile>(ApplicationSettingsKind, std::wstring());
        MakePanel(mDirectory.get(), mAllowed.get(), mHost);
        mPanel->Load(mFile.get());
        UserListTreeView& users = mPanel->UsersTree();
        ExpandTreeBranch(users.GetRootItem(), users, TVE_EXPAND);
        // Loading and expanding may have sent messages of their own; the tests count from here.
        mHost.mSent.clear();
    }
    void AddChats()
    {
        // The last number is the chat id. Chats 7 and 8 share one day in 2011 and chat 9 falls in
        // 2012, so clearing 2011 has to take the first two and leave the third.
        mPanel->DatesTree().AddDate({1, L"2011-11-14 10:22:33", L"Alice", 7});
        mPanel->DatesTree().AddDate({2, L"2011-11-14 18:05:00", L"Bob", 8});
        mPanel->DatesTree().AddDate({3, L"2012-01-02 09:00:00", L"Carol", 9});
    }
    int HistoryUpdates() const { return mHost.Count(UM_UPDATE_HISTORY); }
};

}  // namespace

TEST_F(PanelActionsTest, ASelectionChangeAsksForTheHistoryOnlyWhenTheUsersChange)
{
    UserListTreeView& users = mPanel->UsersTree();
    ClickItem(users, ItemAt(users, {L"Friends", L"Bob"}));
    EXPECT_EQ(1, HistoryUpdates());
    // The tree is searched by display name, Bob, while the pair holds the handle, bob.
    EXPECT_EQ((std::vector<GroupUser>{{L"Friends", L"bob"}}), mPanel->SelectedUsers());
    ClickItem(users, ItemAt(users, {L"Friends", L"Bob"}));
    EXPECT_EQ(1, HistoryUpdates());

    // A group gives each user below it; pairs come in the tree's insertion order.
    ClickItem(users, ItemAt(users, {L"Work"}), MK_CONTROL);
    EXPECT_EQ(2, HistoryUpdates());
    // Bob is in both groups and gives a pair for each; pairs are not merged by user.
    EXPECT_EQ((std::vector<GroupUser>{{L"Work", L"bob"}, {L"Work", L"carol"}, {L"Friends", L"bob"}}),
              mPanel->SelectedUsers());
    KeepScreenshot(L"Panes.PanelSelection");

    // Reloading selects the same users: nothing new to show.
    ClickItem(users, ItemAt(users, {L"Work", L"Carol"}));
    ClickItem(users, ItemAt(users, {L"All Contacts", L"Alice"}), MK_CONTROL);
    // Two clicks, two different sets of users: the count goes from 2 to 4.
    EXPECT_EQ(4, HistoryUpdates());
    mPanel->ReloadUserList();
    EXPECT_EQ(4, HistoryUpdates());
    EXPECT_EQ((std::vector<GroupUser>{{L"All Contacts", L"alice"}, {L"Work", L"carol"}}), mPanel->SelectedUsers());
    users.ClearSelection();
    mPanel->SelectUsers({});
    // Clearing and then selecting nobody add up to a single request, and the reload that follows
    // finds the same empty selection and adds none.
    EXPECT_EQ(5, HistoryUpdates());
    mPanel->ReloadUserList();
    EXPECT_EQ(5, HistoryUpdates());
    EXPECT_EQ(nullptr, users.GetFirstSelectedItem());
}

TEST_F(PanelActionsTest, TheFrameGetsANamedPanelWithItsTreesInTabOrder)
{
    wchar_t name[32] = L"";
    GetWindowTextW(*mPanel, name, 32);
    EXPECT_STREQ(L"NestedWindow", name);
    EXPECT_TRUE(mPanel->GetExStyle() & WS_EX_CLIENTEDGE);
    // Other style bits are masked out, so only these four are required.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
              mPanel->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(&mCommander, mPanel->GetCommander());
    EXPECT_NE(nullptr, ItemAt(mPanel->UsersTree(), {L"Friends", L"Alice"}));  // filled from the directory

    const auto clients = mPanel->FocusClients();
    for (int order = 0; order < 3; ++order)
        EXPECT_EQ(order, clients[order]->GetFocusOrder());
    // The third client is the bookmarks tree, so giving it the focus must put the focus in the
    // tree's own window.
    clients[2]->SetFocus();
    EXPECT_EQ(static_cast<HWND>(mPanel->BookmarksTree()), GetFocus());

    // The bookmarks are the signed-in user's.
    mPanel->BookmarksTree().AddBookmark({L"Friends:alice"}, {5}, L"alice: hi");
    mPanel->BookmarksTree().Save(mFile.get());
    std::wstring value;
    EXPECT_EQ(L"Friends:alice!|5!|alice: hi", mFile->ReadString(value, L"Bookmarksme", L"User0", L""));

    // The whole panel as a user sees it, the bookmarks pane a quarter of it.
    mFile->WriteString(L"NestedWindowParam", L"BottomPartSize", L"0.25");
    mPanel->Load(mFile.get());
    // For a client height of 456 this is 0.25 * 452 = 113 pixels.
    EXPECT_NEAR(0.25 * (PanelHeight() - 4), Height(mPanel->BookmarksPane()), 2);
    AddChats();
    ExpandTreeBranch(mPanel->DatesTree().GetRootItem(), mPanel->DatesTree(), TVE_EXPAND);
    mPanel->DatesTree().EnsureVisible(mPanel->DatesTree().GetRootItem());
    mPanel->BookmarksTree().AddBookmark({L"Work:bob"}, {6, 7}, L"bob: the minutes of Monday's meeting are in the shared folder");
    mPanel->BookmarksTree().AddBookmark({L"Friends:bob"}, {8}, L"bob: see you at eight");
    // The one added before the settings were loaded again is still there beside the two new ones.
    EXPECT_EQ(3u, TreeView_GetCount(mPanel->BookmarksTree()));
    UserListTreeView& users = mPanel->UsersTree();
    // Collapsed so that Friends and Work fit into the picture.
    for (const wchar_t* group : {L"Recent Users", L"All Contacts"})
        users.Expand(ItemAt(users, {group}), TVE_COLLAPSE);
    ClickItem(users, ItemAt(users, {L"Friends", L"Alice"}));
    ClickItem(users, ItemAt(users, {L"Work", L"Bob"}), MK_CONTROL);
    // The clicks may have scrolled the tree; the picture should show it from the top.
    users.EnsureVisible(users.GetRootItem());
    KeepScreenshot(L"Panes.Panel");
}

TEST_F(PanelActionsTest, SelectingKeysOfAWholeGroupSelectsTheGroup)
{
    UserListTreeView& users = mPanel->UsersTree();
    mPanel->SelectUsers({L"Friends:alice", L"Friends:bob"});
    // The two keys cover everyone in Friends, so the group's item is selected in place of the two
    // users, yet SelectedUsers still gives both pairs.
    EXPECT_EQ(ItemAt(users, {L"Friends"}), users.GetFirstSelectedItem());
    EXPECT_EQ(1, users.GetSelectedCount());
    EXPECT_EQ((std::vector<GroupUser>{{L"Friends", L"alice"}, {L"Friends", L"bob"}}), mPanel->SelectedUsers());

    mPanel->SelectUsers({L"Work:carol", L"All Contacts:zed"});
    // Carol is only part of Work, as bob belongs to it too, so her own item is selected and not
    // the group.
    EXPECT_EQ(2, users.GetSelectedCount());
    EXPECT_EQ(ItemAt(users, {L"All Contacts", L"zed"}), users.GetSelectedItem());  // the last one is the caret
    EXPECT_EQ(2, HistoryUpdates());
}

TEST_F(PanelActionsTest, SelectingUsersAndChoosingADateLeaveTheirTraceLines)
{
    // Declared before the log files, so the folder is removed after they are gone.
    TempFolder logFolder;
    LogFiles logs;
    logs.Open(logFolder.path());
    mPanel->SelectUsers({L"Friends:alice"});
    mPanel->SendMessage(UM_DATE_CHANGED, reinterpret_cast<WPARAM>(mPanel->DatesTree().GetRootItem()));
    // Closed before the file is read. Logging is then switched off so that later tests do not
    // write to a log.
    logs.Close();
    SetLoggingOn(false);

    std::string log = ReadWholeFile(logFolder.file(L"plugin.log"));
    log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());  // written in text mode
    // What stands before the function name is not compared. The closing line break makes the
    // number match in full, so 99 could not pass for 990.
    EXPECT_NE(std::string::npos, log.find(" Function: CNestedWindow::SelectUsers Line: 252\n")) << log;
    EXPECT_NE(std::string::npos, log.find(" Function: CNestedWindow::OnRechangeDate Line: 99\n")) << log;
}

TEST_F(PanelActionsTest, NewMessagesFromAnotherThreadMoveTheirSendersToToday)
{
    // Posting from the other thread only queues the work; it is done on this thread by the pump
    // after the join.
    std::thread eventThread([this] { mPanel->PostRecentUsers({L"me", L"carol"}); });
    eventThread.join();
    PumpPaneMessages();
    UserListTreeView& users = mPanel->UsersTree();
    // Both handles were posted, but the signed-in user, me, is not listed. Carol, last heard from
    // 9 days ago, moves up from the group for more than a week.
    EXPECT_EQ((std::vector<std::wstring>{L"Carol"}), ChildTexts(users, ItemAt(users, {L"Recent Users", L"Today"})));
    EXPECT_EQ(nullptr, ItemAt(users, {L"Recent Users", L"Older than 1 week", L"Carol"}));

    std::thread reloadThread([this] { mPanel->PostReloadUserList(); });
    reloadThread.join();
    PumpPaneMessages();
    EXPECT_EQ(nullptr, ItemAt(users, {L"Recent Users", L"Today"}));  // filled from the store again
}

TEST_F(PanelActionsTest, DatesGoToChatsAndClearHistoryNamesTheCaretsPeriod)
{
    AddChats();
    DatesTreeView& dates = mPanel->DatesTree();
    const std::wstring january = MonthNames()[0];
    HTREEITEM chat = ItemAt(dates, {L"2012", january, L"02", L"09:00:00 Carol"});
    mPanel->SendMessage(UM_DATE_CHANGED, reinterpret_cast<WPARAM>(chat));
    HTREEITEM year = ItemAt(dates, {L"2011"});
    mPanel->SendMessage(UM_DATE_CHANGED, reinterpret_cast<WPARAM>(year));
    ASSERT_EQ(2u, mCommander.mGoneTo.size());
    EXPECT_EQ(std::make_pair(chat, std::wstring(L"2012-01-02 09:00:00")), mCommander.mGoneTo[0]);
    EXPECT_EQ(std::make_pair(year, std::wstring()), mCommander.mGoneTo[1]);

    // "Clear history" names the caret's period, by the start of its date
    // texts or by its chat's id; the window finds the chats and its deletion
    // takes their items out, so the panel takes none out itself.
    struct Case {
        HTREEITEM item;
        std::wstring datePrefix;
        int64_t chatId;
    };
    const Case cases[] = {
        {year, L"2011", 0},
        {ItemAt(dates, {L"2012", january}), L"2012-01", 0},
        {ItemAt(dates, {L"2011", MonthNames()[10], L"14"}), L"2011-11-14", 0},
        {chat, L"", 9},
    };
    const UINT items = TreeView_GetCount(dates);
    for (const Case& c : cases) {
        dates.SelectItem(c.item);
        dates.SendMessage(WM_COMMAND, ID_DATES_CLEAR_HISTORY);
        ASSERT_FALSE(mCommander.mDeleted.empty());
        EXPECT_EQ(c.datePrefix, mCommander.mDeleted.back().datePrefix) << ItemText(dates, c.item);
        EXPECT_EQ(c.chatId, mCommander.mDeleted.back().chatId) << ItemText(dates, c.item);
        EXPECT_EQ(CNestedWindow::kPeriodQuestion, mCommander.mQuestions.back());
    }
    EXPECT_EQ(4u, mCommander.mDeleted.size());
    EXPECT_EQ(items, TreeView_GetCount(dates));
    KeepScreenshot(L"Panes.PanelWithContactsDatesAndBookmarks");

    // The users' "Clear history" asks about every chat of the shown contacts, listed or not.
    mPanel->UsersTree().SendMessage(WM_COMMAND, ID_USERS_CLEAR_HISTORY);
    ASSERT_EQ(5u, mCommander.mDeleted.size());
    EXPECT_EQ(L"", mCommander.mDeleted[4].datePrefix);
    EXPECT_EQ(0, mCommander.mDeleted[4].chatId);
    EXPECT_EQ(CNestedWindow::kUsersQuestion, mCommander.mQuestions[4]);
}
