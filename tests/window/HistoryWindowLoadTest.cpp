// The grid of a real history window while its load runs, on a real store of
// a few hundred chats: the loader's posts are let through a few at a time,
// the display ticks run from the window's own timer, and the tests click,
// page and look at the grid in between. What is painted stays true while
// chats go in above it, the user's clicks and keys act on it, and once the
// user has acted the load leaves the view and the selection alone. A chat
// recorded meanwhile ends no load.
#include "panes/DatesTreeView.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"

#include "GridTestAccess.h"
#include "HistoryOnStore.h"
#include "LiveRecording.h"
#include "LoadPostGate.h"
#include "TestHistory.h"

#include <atlgdi.h>
#include <ScopedGdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kAliceChats = 200;
constexpr int kBobChats = 150;
constexpr int kNewestChatRows = 30;

// The grid's client area as it is on the screen, after a paint such as an
// uncovered window gets.
std::vector<uint32_t> Picture(HWND grid)
{
    RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(grid, &client);
    WTL::CClientDC screen(grid);
    WTL::MemoryBitmapDC copy(screen, client.right, client.bottom);
    BitBlt(copy, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    BITMAPINFO format{};
    format.bmiHeader = { sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * static_cast<size_t>(client.bottom));
    GetDIBits(copy, copy.bitmap(), 0, static_cast<UINT>(client.bottom), pixels.data(), &format, DIB_RGB_COLORS);
    return pixels;
}

// How many pixels two pictures of the same size do not share.
size_t PixelsApart(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& other)
{
    if (picture.size() != other.size())
        return std::max(picture.size(), other.size());
    size_t apart = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        apart += picture[i] != other[i];
    return apart;
}

SCROLLINFO ScrollBar(HWND grid)
{
    SCROLLINFO info{ sizeof(info), SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(grid, SB_VERT, &info);
    return info;
}

bool ThumbAtBottom(HWND grid)
{
    const SCROLLINFO info = ScrollBar(grid);
    return info.nMax > 0 && info.nPos == info.nMax - static_cast<int>(info.nPage) + 1;
}

class HistoryWindowLoadTest : public HistoryOnStore {
protected:
    void StoreHistory() override
    {
        DBBeginTransaction();
        for (int i = 0; i < kAliceChats; ++i)
            StoreChat(L"alice", i + 1, 2, 43000.5 + i);
        for (int i = 0; i < kBobChats; ++i)
            StoreChat(L"bob", i + 1, 2, 43500.5 + i);
        // The newest chat of each is shown at once and fills the grid.
        StoreChat(L"alice", kAliceChats + 1, kNewestChatRows, 43000.5 + kAliceChats);
        StoreChat(L"bob", kBobChats + 1, kNewestChatRows, 43500.5 + kBobChats);
        DBCommit();
    }

    // Opened as the user opens it, with the chats shown at once painted; the
    // loader's chats wait at the gate.
    CDataGridWTL& Open(const std::wstring& contact)
    {
        Create(contact).UpdateWindow();
        mGate.Pump();
        return mWindow->dataGrid();
    }
    CDataGridWTL& Grid() { return mWindow->dataGrid(); }
    bool Loading() { return IsWindowVisible(mWindow->progressBar()) != FALSE; }
    std::wstring StatusText()
    {
        wchar_t text[64] = L"";
        SendMessageW(mWindow->statusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Lets count of the loader's chats into the grid, before a display tick shows them.
    void LetChatsIn(size_t count)
    {
        ASSERT_TRUE(mGate.WaitHeld(count));
        mGate.Release(count);
    }
    // Runs the window's timer until a display tick has shown every chat let in.
    void AwaitTick()
    {
        const auto shown = [&] { return StatusText() == std::to_wstring(Grid().GetRowCount()) + L" items in history"; };
        ASSERT_TRUE(mGate.PumpUntil(shown));
    }
    void LoadToEnd() { ASSERT_TRUE(mGate.ReleaseUntil([&] { return !Loading(); })); }
    void Press(WPARAM key)
    {
        Grid().SendMessageW(WM_KEYDOWN, key, 1);
        Grid().SendMessageW(WM_KEYUP, key, 1);
    }
    int64_t MessageAt(int row) { return GridList(Grid()).RowAt(row)->messageId; }
    int TopOf(int64_t message) { return GridList(Grid()).GetRowTop(GridList(Grid()).FindMessage(message)); }

    LoadPostGate mGate;
};

TEST_F(HistoryWindowLoadTest, WhatIsPaintedStaysAsChatsGoInAboveItAndTheBarTakesThemIn)
{
    CDataGridWTL& grid = Open(L"alice");
    ASSERT_TRUE(Loading());
    ASSERT_TRUE(ThumbAtBottom(grid)) << "the newest row whole at the bottom";
    const std::vector<uint32_t> opened = Picture(grid);
    const int openedRange = ScrollBar(grid).nMax;

    LetChatsIn(10);
    EXPECT_EQ(PixelsApart(Picture(grid), opened), 0u) << "chats in, before a tick shows them";
    AwaitTick();
    EXPECT_EQ(PixelsApart(Picture(grid), opened), 0u) << "after the tick";
    EXPECT_GT(ScrollBar(grid).nMax, openedRange);
    EXPECT_EQ(ScrollBar(grid).nMax, GridTestAccess::Scroll(grid).Extent(grid.GetRowCount()) + 1)
        << "the range holds every row";
    EXPECT_TRUE(ThumbAtBottom(grid));

    LetChatsIn(40);
    AwaitTick();
    EXPECT_EQ(PixelsApart(Picture(grid), opened), 0u);
    LoadToEnd();
    EXPECT_EQ(grid.GetRowCount(), 2 * kAliceChats + kNewestChatRows);
    EXPECT_EQ(PixelsApart(Picture(grid), opened), 0u) << "the load ends on the newest row, still selected";
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ MessageAt(grid.GetRowCount() - 1) });
}

TEST_F(HistoryWindowLoadTest, AClickSelectsTheRowAsPaintedAndTheLoadsEndKeepsIt)
{
    CDataGridWTL& grid = Open(L"alice");
    // The row above the newest, where it is painted.
    const int row = grid.GetRowCount() - 2;
    const int64_t clicked = MessageAt(row);
    const int top = GridList(grid).GetRowTop(row);
    const int y = (top + GridList(grid).GetRowTop(row + 1)) / 2;

    LetChatsIn(10);
    grid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, y));
    grid.SendMessageW(WM_LBUTTONUP, 0, MAKELPARAM(40, y));
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ clicked });
    EXPECT_EQ(TopOf(clicked), top) << "the view stays on the clicked row";
    const std::vector<uint32_t> chosen = Picture(grid);

    LetChatsIn(30);
    AwaitTick();
    EXPECT_EQ(PixelsApart(Picture(grid), chosen), 0u);
    LoadToEnd();
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ clicked })
        << "the load's end does not replace the user's choice";
    EXPECT_EQ(TopOf(clicked), top);
    EXPECT_EQ(PixelsApart(Picture(grid), chosen), 0u);
    KeepScreenshot(L"HistoryWindowLoad.ClickedRowKept");
}

TEST_F(HistoryWindowLoadTest, PagingActsOnThePaintedRowsAndTheViewStaysWhereTheUserPutIt)
{
    CDataGridWTL& grid = Open(L"alice");
    const int64_t newest = MessageAt(grid.GetRowCount() - 1);
    LetChatsIn(10);
    AwaitTick();
    const int atEnd = TopOf(newest);

    LetChatsIn(10);
    Press(VK_PRIOR);
    const int pagedUp = TopOf(newest);
    EXPECT_GT(pagedUp, atEnd) << "Page Up moves the painted rows down";
    EXPECT_LT(pagedUp, GridList(grid).ClientHeight()) << "by less than the view";
    Press(VK_NEXT);
    const int pagedDown = TopOf(newest);
    EXPECT_LT(pagedDown, pagedUp) << "Page Down moves them up again";
    LetChatsIn(5);
    grid.SendMessageW(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_GT(TopOf(newest), pagedDown) << "the wheel pages up as the key does";
    const std::vector<uint32_t> placed = Picture(grid);
    const int placedTop = TopOf(newest);

    LetChatsIn(30);
    AwaitTick();
    EXPECT_EQ(PixelsApart(Picture(grid), placed), 0u) << "the ticks leave the view where the user put it";
    LoadToEnd();
    EXPECT_EQ(PixelsApart(Picture(grid), placed), 0u) << "and so does the load's end";
    EXPECT_EQ(TopOf(newest), placedTop);
    EXPECT_FALSE(ThumbAtBottom(grid));
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ newest });
    KeepScreenshot(L"HistoryWindowLoad.PagedViewKept");
}

TEST_F(HistoryWindowLoadTest, GoingToAChatWhileTheLoadRunsIsTheUsersChoiceToo)
{
    CDataGridWTL& grid = Open(L"alice");
    LetChatsIn(20);
    AwaitTick();
    // The oldest chat shown yet, chosen in the dates tree.
    const int64_t chat = GridList(grid).RowAt(0)->chatId;
    HTREEITEM item = mWindow->navigation().DatesTree().FindDateItem(FormatDateTime(mCache->GetChatDate(chat)),
                                                                    mCache->GetChatUsers(chat));
    ASSERT_NE(item, nullptr);
    mWindow->navigation().SendMessageW(UM_DATE_CHANGED, reinterpret_cast<WPARAM>(item), 0);
    const std::vector<int64_t> chosen{ MessageAt(GridList(grid).LastRowOfChatAt(0)) };
    ASSERT_EQ(GridList(grid).GetSelectedMessageIds(), chosen);
    const std::vector<uint32_t> wentTo = Picture(grid);
    const int top = TopOf(chosen[0]);
    EXPECT_GT(top, 0) << "in view";
    EXPECT_LT(top, GridList(grid).ClientHeight());

    LoadToEnd();
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), chosen);
    EXPECT_EQ(TopOf(chosen[0]), top);
    EXPECT_EQ(PixelsApart(Picture(grid), wentTo), 0u);
}

TEST_F(HistoryWindowLoadTest, ChoosingAnotherContactShowsItsNewestRowAtOnceAndEndsOnIt)
{
    Open(L"alice");
    LoadToEnd();
    mWindow->navigation().SelectUsers(mContacts->GetTreeKeys({ L"bob" }));
    mGate.Pump();
    CDataGridWTL& grid = Grid();
    ASSERT_TRUE(Loading()) << "bob's older chats wait for the loader";
    const int64_t newest = MessageAt(grid.GetRowCount() - 1);
    EXPECT_TRUE(ThumbAtBottom(grid)) << "the newest row whole at the bottom";
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ newest });
    const std::vector<uint32_t> shown = Picture(grid);

    LetChatsIn(20);
    AwaitTick();
    EXPECT_EQ(PixelsApart(Picture(grid), shown), 0u);
    LoadToEnd();
    EXPECT_EQ(grid.GetRowCount(), 2 * kBobChats + kNewestChatRows);
    EXPECT_TRUE(ThumbAtBottom(grid));
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ newest });
    EXPECT_EQ(PixelsApart(Picture(grid), shown), 0u);
}

TEST_F(HistoryWindowLoadTest, ANewChatRecordedWhileABookmarksLoadRunsEndsNothingAndTheLoadEndsOnTheBookmark)
{
    // A bookmark on alice's oldest message, gone to from bob's history.
    CDataGridWTL& grid = Open(L"alice");
    LoadToEnd();
    GridList(grid).SelectOnlyRow(0);
    const std::vector<int64_t> marked{ MessageAt(0) };
    mWindow->SendMessageW(UM_ADD_BOOKMARK, 0, 0);
    TreeViewBookMarks& bookmarks = mWindow->navigation().BookmarksTree();
    HTREEITEM bookmark = bookmarks.GetRootItem();
    while (bookmark != nullptr && bookmarks.GetChildItem(bookmark) != nullptr)
        bookmark = bookmarks.GetChildItem(bookmark);
    ASSERT_NE(bookmark, nullptr);
    mWindow->navigation().SelectUsers(mContacts->GetTreeKeys({ L"bob" }));
    mGate.Pump();
    LoadToEnd();

    mWindow->SendMessageW(UM_GO_TO_BOOKMARK, reinterpret_cast<WPARAM>(bookmark), 0);
    ASSERT_TRUE(Loading());
    LetChatsIn(50);
    // The loader has read every chat; its words wait, and the recorder's comes among them.
    ASSERT_TRUE(mGate.WaitHeld(kAliceChats - 50 + 1));
    LiveRecording recording(*mWindow, *mContacts, *mCache);
    const HistoryRow opening = recording.Record(L"#me/$alice;new", L"alice", L"a new chat meanwhile", 44000.5);
    ASSERT_TRUE(mGate.WaitHeld(kAliceChats - 50 + 2));
    ASSERT_TRUE(mGate.HandOnLatest());
    ASSERT_TRUE(mGate.PumpUntil([&] { return grid.HoldsMessage(opening.messageId); })) << "the new chat's row";
    EXPECT_NE(mWindow->navigation().DatesTree().FindDateItem(FormatDateTime(mCache->GetChatDate(opening.chatId)),
                                                             mCache->GetChatUsers(opening.chatId)),
              nullptr)
        << "the new chat's node";

    size_t hiddenBeforeTheEnd = 0;
    while (mGate.Held() > 0) {
        hiddenBeforeTheEnd += !Loading();
        mGate.Release(1);
        mGate.Pump();
    }
    EXPECT_EQ(hiddenBeforeTheEnd, 0u) << "the progress shows until the load's last chat is in";
    EXPECT_FALSE(Loading());
    EXPECT_EQ(grid.GetRowCount(), 2 * kAliceChats + kNewestChatRows + 1);
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), marked) << "the load's own end selects the bookmark";
    KeepScreenshot(L"HistoryWindowLoad.BookmarkAfterANewChat");
}


}  // namespace
