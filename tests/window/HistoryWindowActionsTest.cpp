// The history window's actions end to end, on a real store and the simulated
// client: a selection loads its chats through the history cache, a period is
// cleared from the dates tree (asked first), a bookmark is added and gone to
// again, deleted messages leave their bookmarks, the filter bar filters, the
// status bar counts the grid's rows as they come and go, emptying the cache
// ends a running load, a load of many chats ends in the window exactly as
// shown chat by chat, a window opened for every contact selects the recent
// ones, "Delete" takes what it asked about although the load ends under the
// question, and "Clear history" every chat it asked about as the store held
// it then, with a load in flight, keeping what was recorded under the question.
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"
#include "window/HistoryWindowLink.h"

#include "history/HistoryCache.h"
#include "settings/IniFile.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "util/MessageBoxes.h"

#include "LocalTimes.h"
#include "GridTestAccess.h"
#include "HistoryOnStore.h"
#include "LiveRecording.h"
#include "LoadPostGate.h"
#include "ModalAnswer.h"
#include "PostedInput.h"
#include "RawDatabase.h"
#include "Screenshot.h"
#include "SettingsFolder.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"
#include "DialogsResources.h"
#include "GridResources.h"
#include "WindowResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Handles what is waiting and returns without blocking. It does not go through the WTL loop, so
// idle work is not done here and Settle calls OnIdle itself.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class HistoryWindowActionsTest : public HistoryOnStore {
protected:
    void StoreHistory() override
    {
        mAlice1 = StoreChat(L"alice", 1, 3, 45000.5);
        mAlice2 = StoreChat(L"alice", 2, 2, 46000.5);
        mBob = StoreChat(L"bob", 1, 2, 46001.5);
    }

    CHistoryWindow& Open(const std::wstring& contact) { return Open(std::vector<std::wstring>{ contact }); }
    CHistoryWindow& Open(const std::vector<std::wstring>& contacts)
    {
        Create(contacts);
        Settle();
        return *mWindow;
    }
    // alice's chats and sixty more of hers, shown while the loader has them still to show.
    CHistoryWindow& CreateOnALongLoad()
    {
        for (int i = 0; i < 60; ++i)
            StoreChat(L"alice", 10 + i, 3, 46100.5 + i);
        mCache->ReloadDatesAndParticipants();
        return Create(L"alice");
    }
    // Runs the window's messages until the cache's loader is done.
    void Settle()
    {
        Pump();
        PumpUntil([this] { return !::IsWindowVisible(mWindow->progressBar()); });
        Pump();
        mWindow->OnIdle();
        mWindow->UpdateWindow();
    }
    std::vector<int64_t> ShownChats()
    {
        std::vector<int64_t> chats;
        CDataGridWTL& grid = mWindow->dataGrid();
        for (int i = 0; i < grid.GetRowCount(); ++i)
            if (chats.empty() || chats.back() != GridList(grid).RowAt(i)->chatId)
                chats.push_back(GridList(grid).RowAt(i)->chatId);
        return chats;
    }
    // Every chat the dates tree lists, year by year.
    std::vector<int64_t> DatedChats()
    {
        std::vector<int64_t> dated;
        DatesTreeView& dates = mWindow->navigation().DatesTree();
        for (HTREEITEM year = dates.GetRootItem(); year; year = dates.GetNextSiblingItem(year))
            dates.CollectChatIds(year, dated);
        return dated;
    }
    void Select(const std::wstring& handle)
    {
        mWindow->navigation().SelectUsers(mContacts->GetTreeKeys({ handle }));
        Settle();
    }
    std::wstring StatusText()
    {
        wchar_t text[64] = L"";
        SendMessageW(mWindow->statusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Runs the window's messages, timers included, until the condition holds
    // or a generous time has passed; what the test asserts next says which.
    static void PumpUntil(const std::function<bool()>& condition) { WaitPumping(condition, 10000); }
    static std::wstring Items(int count) { return std::to_wstring(count) + L" items in history"; }
    // Answers "Delete" at once to the "Clear history" question that ask()
    // brings while the loader's chats still wait to be shown (a few shown
    // already), then lets the load run to its end.
    void ClearDuringTheLoad(const std::function<void()>& ask)
    {
        LoadPostGate gate;
        const size_t loaderChats = DBGetChatsId({ L"alice" }).size() - ShownChats().size();
        ASSERT_TRUE(gate.WaitHeld(loaderChats + 1)) << "the loader read every chat";
        gate.Release(10);
        gate.Pump();
        {
            ModalAnswer answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
            ask();
            ASSERT_TRUE(answer.seen());
        }
        ASSERT_TRUE(IsWindowVisible(mWindow->progressBar())) << "the load is still in flight";
        ASSERT_TRUE(gate.ReleaseUntil([&] { return !IsWindowVisible(mWindow->progressBar()); }));
    }
    static void AskBeforeDeleting(bool ask)
    {
        MakeApplicationSettingsFile()->WriteString(L"RemoveMessage", L"Show", ask ? L"1" : L"0");
    }

    int64_t mAlice1 = 0, mAlice2 = 0, mBob = 0;
};

TEST_F(HistoryWindowActionsTest, ASelectionLoadsItsChatsIntoTheGridAndTheDatesTree)
{
    CHistoryWindow& window = Open(L"alice");
    // Oldest chat first, as the grid orders them.
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ mAlice1, mAlice2 }));
    KeepScreenshot(L"HistoryWindowActions.Alice");

    Select(L"bob");
    EXPECT_EQ(window.namesToShow(), std::vector<std::wstring>{ L"bob" });
    EXPECT_EQ(ShownChats(), std::vector<int64_t>{ mBob }) << "the new selection replaces the rows";
    EXPECT_EQ(DatedChats(), std::vector<int64_t>{ mBob });
    KeepScreenshot(L"HistoryWindowActions.Bob");
}

// Holds the grid's row lock on another thread from the paint that shows the
// emptied grid of a reload until the reload has reported it (or 3 s passed).
class RowLockHolder {
public:
    RowLockHolder(CDataGridWTL& grid, std::function<bool()> reported) : mGrid(grid), mReported(std::move(reported))
    {
        sHolder = this;
        mPrevious = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RowLockHolder::GridProc)));
        mThread = std::thread([this] {
            WaitForSingleObject(mEmptied, 5000);
            CriticalSectionLock lock(GridTestAccess::RowLock(mGrid));
            SetEvent(mHeld);
            for (int i = 0; i < 300 && !mReported(); ++i)
                Sleep(10);
        });
    }
    ~RowLockHolder()
    {
        SetEvent(mEmptied);
        mThread.join();
        SetWindowLongPtrW(mGrid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mPrevious));
        CloseHandle(mEmptied);
        CloseHandle(mHeld);
        sHolder = nullptr;
    }
    bool held() const { return mFired; }

private:
    static LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        RowLockHolder* self = sHolder;
        // The flag is set before the wait, so later paints of an empty grid pass straight through.
        if (message == WM_PAINT && !self->mFired && self->mGrid.GetRowCount() == 0) {
            self->mFired = true;
            SetEvent(self->mEmptied);
            // Holds up the paint, and with it the reload, until the other thread has the lock. The
            // limit keeps a missing helper from blocking it for good.
            WaitForSingleObject(self->mHeld, 5000);
        }
        return CallWindowProcW(self->mPrevious, window, message, wParam, lParam);
    }

    static RowLockHolder* sHolder;
    CDataGridWTL& mGrid;
    std::function<bool()> mReported;
    WNDPROC mPrevious = nullptr;
    // Manual-reset events stay set, so a signal given before the other side begins to wait is not
    // lost.
    HANDLE mEmptied = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE mHeld = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool mFired = false;
    std::thread mThread;
};

RowLockHolder* RowLockHolder::sHolder = nullptr;

TEST_F(HistoryWindowActionsTest, AReloadReportsAnotherThreadHoldingTheGridsRows)
{
    CHistoryWindow& window = Open(L"alice");
    TempFolder output;
    const std::wstring path = output.file(L"stdout.txt");
    bool held = false;
    {
        // Binary mode keeps line ends exactly as printed, which the comparison with "\r\n" below
        // depends on.
        const StdoutToFile redirection(path, L"wb");
        ASSERT_TRUE(redirection.redirected());
        // The helper calls this while it holds the lock: once the report is in the file, the lock
        // is released and the reload can finish. Declared after the redirection, the holder is
        // gone before the output is restored.
        RowLockHolder holder(window.dataGrid(),
                             [&] { return ReadWholeFile(path).find("FreeCriticalSection") != std::string::npos; });
        // Sent, not posted, so the emptying, the paint and the wait for the lock are over when
        // this returns.
        window.SendMessageW(UM_UPDATE_HISTORY, 0, 0);
        held = holder.held();
    }
    // Without the lock having been held, the checks below would prove nothing.
    ASSERT_TRUE(held);
    EXPECT_NE(ReadWholeFile(path).find("\r\n ==================_DG_LIST::FreeCriticalSection()=================\r\n"),
              std::string::npos);
    Settle();
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ mAlice1, mAlice2 })) << "the load went on once the lock was free";
}

TEST_F(HistoryWindowActionsTest, ClearingAPeriodDeletesExactlyItsChatsWhenConfirmed)
{
    CHistoryWindow& window = Open(L"alice");
    DatesTreeView& dates = window.navigation().DatesTree();
    HTREEITEM year = dates.GetRootItem();  // the two chats with alice lie in different years
    ASSERT_NE(year, nullptr);
    std::vector<int64_t> inYear;
    dates.CollectChatIds(year, inYear);
    ASSERT_EQ(inYear.size(), 1u);
    // Works out from the tree which chat the first year holds, so the test does not depend on the
    // order of the years.
    const int64_t cleared = inYear[0];
    const int64_t kept = cleared == mAlice1 ? mAlice2 : mAlice1;
    const std::wstring clearedName = cleared == mAlice1 ? L"#me/$alice;1" : L"#me/$alice;2";
    const std::wstring keptName = cleared == mAlice1 ? L"#me/$alice;2" : L"#me/$alice;1";

    AskBeforeDeleting(true);
    {
        // The answer has to be ready beforehand, because the message sent below does not return
        // until the dialog has been closed.
        ModalAnswer answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        dates.SelectItem(year);
        window.navigation().SendMessageW(UM_DELETE_PERIOD_MESSAGES, 0, 0);
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(DBGetChatIdByName(&clearedName), cleared) << "cancelled: nothing is deleted";
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ mAlice1, mAlice2 }));

    AskBeforeDeleting(false);
    dates.SelectItem(year);
    window.navigation().SendMessageW(UM_DELETE_PERIOD_MESSAGES, 0, 0);
    Settle();
    // The store gives -1 for a name it does not know, so this shows that the chat itself is gone
    // and not just its rows.
    EXPECT_EQ(DBGetChatIdByName(&clearedName), -1);
    EXPECT_EQ(DBGetChatIdByName(&keptName), kept);
    EXPECT_EQ(ShownChats(), std::vector<int64_t>{ kept });
    EXPECT_EQ(DatedChats(), std::vector<int64_t>{ kept });
    KeepScreenshot(L"HistoryWindowActions.PeriodCleared");
}

TEST_F(HistoryWindowActionsTest, ABookmarkIsAddedFromTheGridAndGoingToItSelectsItsMessageAgain)
{
    CHistoryWindow& window = Open(L"alice");
    CDataGridWTL& grid = window.dataGrid();
    ASSERT_GT(grid.GetRowCount(), 1);
    // Index 1 is the second message of the first chat. Its id is kept, since row indexes mean
    // nothing after other chats were loaded.
    GridList(grid).SelectOnlyRow(1);
    const int64_t marked = GridList(grid).RowAt(1)->messageId;
    window.SendMessageW(UM_ADD_BOOKMARK, 0, 0);
    TreeViewBookMarks& bookmarks = window.navigation().BookmarksTree();
    ASSERT_EQ(bookmarks.Bookmarks().size(), 1u);
    KeepScreenshot(L"HistoryWindowActions.Bookmarked");

    Select(L"bob");
    ASSERT_EQ(ShownChats(), std::vector<int64_t>{ mBob });
    HTREEITEM item = bookmarks.GetRootItem();
    // Follows the first children down to the innermost item. A root without children is taken as
    // it is.
    while (item != nullptr && bookmarks.GetChildItem(item) != nullptr)
        item = bookmarks.GetChildItem(item);
    ASSERT_NE(item, nullptr);
    // The bookmark belongs to alice while bob is shown, so going to it has to change the selection
    // and load her chats before the message can be selected.
    EXPECT_EQ(window.SendMessageW(UM_GO_TO_BOOKMARK, reinterpret_cast<WPARAM>(item), 0), 1);
    Settle();
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ mAlice1, mAlice2 })) << "the bookmark's contact is selected again";
    EXPECT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ marked });
}

TEST_F(HistoryWindowActionsTest, DeletingBookmarkedMessagesNamesTheirBookmarksAndTakesThemOut)
{
    CHistoryWindow& window = Open(L"alice");
    CDataGridWTL& grid = window.dataGrid();
    ASSERT_GT(grid.GetRowCount(), 2);
    const int64_t first = GridList(grid).RowAt(1)->messageId;
    const int64_t second = GridList(grid).RowAt(2)->messageId;
    GridList(grid).ClearSelection();
    // The first bookmark holds both messages and the next one the second message alone. Deleting
    // that message leaves one id in the first and none in the other.
    grid.SelectMessages({ first, second });
    window.SendMessageW(UM_ADD_BOOKMARK, 0, 0);
    GridList(grid).SelectOnlyRow(2);
    window.SendMessageW(UM_ADD_BOOKMARK, 0, 0);
    TreeViewBookMarks& bookmarks = window.navigation().BookmarksTree();
    ASSERT_EQ(bookmarks.Bookmarks().size(), 2u);

    AskBeforeDeleting(true);
    std::wstring told;
    {
        ModalAnswer answer([&](HWND dialog) {
            // Read while the dialog is open, as its controls are gone once it has been answered.
            told = ModalAnswer::ControlText(dialog, IDC_REMOVE_BOOKMARKS);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        // Row 2 is still the only one selected, so a single message is deleted. The dialog says 2
        // because two bookmarks hold it.
        grid.SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(told, L"There are 2 bookmarked message(s) among the marked for deleting messages.");
    ASSERT_EQ(bookmarks.Bookmarks().size(), 1u) << "the bookmark left empty goes";
    EXPECT_EQ(bookmarks.Bookmarks()[0]->messageIds, std::vector<int64_t>{ first });
    EXPECT_EQ(TreeView_GetCount(bookmarks), 1u);
}

TEST_F(HistoryWindowActionsTest, OpenedForEveryContactTheRecentOnesAreSelectedAndOnlyTheFirstPathIsOpen)
{
    // bob is under "Today", alice under an older age: selecting both opens both ages.
    StoreChat(L"bob", 2, 2, TodayAtNoon());
    CHistoryWindow& window = Open(std::vector<std::wstring>{ L"alice", L"bob" });
    UserListTreeView& users = window.navigation().UsersTree();
    auto expanded = [&](HTREEITEM item) { return (users.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    HTREEITEM recent = users.GetRootItem();
    ASSERT_EQ(GetFullTreeItemText(users, recent), L"Recent Users");
    EXPECT_TRUE(expanded(recent));
    HTREEITEM firstAge = users.GetChildItem(recent);
    ASSERT_EQ(GetFullTreeItemText(users, firstAge), L"Today");
    EXPECT_TRUE(expanded(firstAge));
    // Selecting bob and alice opened the ages of both; all but the first have to be closed again,
    // and so do the other groups.
    for (HTREEITEM age = users.GetNextSiblingItem(firstAge); age != nullptr; age = users.GetNextSiblingItem(age))
        EXPECT_FALSE(expanded(age)) << GetFullTreeItemText(users, age);
    for (HTREEITEM group = users.GetNextSiblingItem(recent); group != nullptr; group = users.GetNextSiblingItem(group))
        EXPECT_FALSE(expanded(group)) << GetFullTreeItemText(users, group);
    EXPECT_EQ(window.navigation().SelectedHandles().size(), 2u);
    // Two chats with alice and two with bob, the second of his being the one stored above.
    EXPECT_EQ(ShownChats().size(), 4u);
    KeepScreenshot(L"HistoryWindowActions.EveryContact");

    // Swaps the two selected contacts for their group item. The rows have to stay, so this change
    // must not be taken for a new selection by the user.
    window.MarkRecentUsersSelected();
    EXPECT_EQ(users.GetSelectedCount(), 1);
    EXPECT_EQ(users.GetFirstSelectedItem(), recent);
    EXPECT_EQ(ShownChats().size(), 4u) << "marking the group loads nothing again";
}

TEST_F(HistoryWindowActionsTest, FilterKeepsTheMatchingRowsAndAnEmptyFilterBringsAllBack)
{
    CHistoryWindow& window = Open(L"alice");
    CDataGridWTL& grid = window.dataGrid();
    const int all = grid.GetRowCount();
    window.SendMessageW(WM_COMMAND, ID_FILTER, 0);
    Pump();
    SetDlgItemTextW(window.filterBar(), IDC_BAR_TEXT, L"says 2.");
    // The filter is applied while this message is handled, so the rows can be counted right after
    // it.
    window.SendMessageW(UM_FILTER_CHANGED, 0, 0);
    int matching = 0;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        matching += GridList(grid).RowAt(i)->body.find(L"says 2.") != std::wstring::npos;
    // Alice's chats have 3 and 2 messages, so each has a second one and two rows match out of
    // five.
    EXPECT_EQ(matching, 2);
    EXPECT_LT(grid.GetRowCount(), all);
    KeepScreenshot(L"HistoryWindowActions.Filtered");

    SetDlgItemTextW(window.filterBar(), IDC_BAR_TEXT, L"");
    window.SendMessageW(UM_FILTER_CHANGED, 0, 0);
    EXPECT_EQ(grid.GetRowCount(), all);
}

}  // namespace

namespace {

TEST_F(HistoryWindowActionsTest, GoingToAChatSelectsItsLastRowAndClearingAContactDeletesAllItsChats)
{
    CHistoryWindow& window = Open(L"alice");
    CDataGridWTL& grid = window.dataGrid();
    DatesTreeView& dates = window.navigation().DatesTree();
    // The chat item of the older chat: the leaf under the last year.
    HTREEITEM item = dates.GetRootItem();
    // The newest year comes first, so the last root item holds the oldest chat.
    for (HTREEITEM next = item; next; next = dates.GetNextSiblingItem(next))
        item = next;
    while (dates.GetChildItem(item) != nullptr)
        item = dates.GetChildItem(item);
    std::vector<int64_t> ids;
    dates.CollectChatIds(item, ids);
    ASSERT_EQ(ids, std::vector<int64_t>{ mAlice1 });
    window.navigation().SendMessageW(UM_DATE_CHANGED, reinterpret_cast<WPARAM>(item), 0);
    const std::vector<int64_t> selected = GridList(grid).GetSelectedMessageIds();
    ASSERT_EQ(selected.size(), 1u);
    // Rows count from zero and the older chat fills rows 0 to 2.
    EXPECT_EQ(selected[0], GridList(grid).RowAt(2)->messageId) << "the last of the chat's three rows";
    KeepScreenshot(L"HistoryWindowActions.WentToChat");

    AskBeforeDeleting(false);
    window.navigation().SendMessageW(UM_DELETE_USERS_MESSAGES, 0, 0);
    Settle();
    for (const wchar_t* name : { L"#me/$alice;1", L"#me/$alice;2" }) {
        const std::wstring chat = name;
        EXPECT_EQ(DBGetChatIdByName(&chat), -1) << name;
    }
    const std::wstring bob = L"#me/$bob;1";
    EXPECT_EQ(DBGetChatIdByName(&bob), mBob) << "another contact's chat stays";
    // Alice was the only contact shown, so grid and dates tree both end up empty.
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(dates.GetRootItem(), nullptr);
}

TEST_F(HistoryWindowActionsTest, AChatTheStoreFailsToDeleteStaysWithItsDateWhileTheOthersGo)
{
    CHistoryWindow& window = Open(L"alice");
    // The store cannot delete the messages of alice's first chat, so it keeps that chat.
    RawDatabase(mFolder.file(L"history.db"))
        .Exec("create trigger keep_first_chat before delete on messages when old.chat_id = " + std::to_string(mAlice1) +
              " begin select raise(abort, 'kept'); end;");
    // The trigger aborts a delete of rows with mAlice1's chat id and lets others through. One
    // deletion thus fails inside the store while the next succeeds, and the window has to follow
    // the store chat by chat.
    AskBeforeDeleting(false);
    window.navigation().SendMessageW(UM_DELETE_USERS_MESSAGES, 0, 0);
    Settle();
    const std::wstring first = L"#me/$alice;1", second = L"#me/$alice;2";
    EXPECT_EQ(DBGetChatIdByName(&first), mAlice1);
    EXPECT_EQ(DBGetChatIdByName(&second), -1);
    EXPECT_EQ(ShownChats(), std::vector<int64_t>{ mAlice1 });
    EXPECT_EQ(DatedChats(), std::vector<int64_t>{ mAlice1 }) << "the deleted chat's date goes, the kept one's stays";
    KeepScreenshot(L"HistoryWindowActions.OneChatKept");
}

}  // namespace

namespace {

// Recording hands each new message to the open window, which appends it.
void RecordLive(const std::wstring& chatName, const wchar_t* body, double time)
{
    const MessageRecord record = MessageIn(chatName, MeAnd({ L"alice" }), L"alice", body, time);
    HistoryRow row;
    row.body = body;
    row.senderName = L"alice";
    row.messageId = DBInsertMessage(&record);
    row.chatId = DBGetChatIdByName(&chatName);
    UpdateMessages(chatName, true, { L"alice", L"me" }, row);
}

TEST_F(HistoryWindowActionsTest, TheStatusCountFollowsLiveRowsAndDeletedChatsAFewTimesASecond)
{
    CHistoryWindow& window = Open(L"alice");
    CDataGridWTL& grid = window.dataGrid();
    EXPECT_EQ(StatusText(), Items(5));
    // The window is published to recording as its thread publishes it, and withdrawn on every path.
    struct Published {
        ~Published() { HistoryWindowLink::Withdraw(); }
    } published;
    HistoryWindowLink::Begin(GetCurrentThreadId());
    ASSERT_TRUE(HistoryWindowLink::Publish(window));

    double time = 46000.9;
    for (const wchar_t* body : { L"one", L"two", L"three" })
        RecordLive(L"#me/$alice;2", body, time += 0.001);
    Pump();
    ASSERT_EQ(grid.GetRowCount(), 8);
    EXPECT_EQ(StatusText(), Items(6)) << "the first append shows at once, the next two wait";
    PumpUntil([&] { return StatusText() == Items(8); });
    EXPECT_EQ(StatusText(), Items(8));

    // Clearing the first year deletes the newer chat, live rows and all.
    AskBeforeDeleting(false);
    window.navigation().DatesTree().SelectItem(window.navigation().DatesTree().GetRootItem());
    window.navigation().SendMessageW(UM_DELETE_PERIOD_MESSAGES, 0, 0);
    PumpUntil([&] { return grid.GetRowCount() == 3 && StatusText() == Items(3); });
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(StatusText(), Items(3));
}

TEST_F(HistoryWindowActionsTest, EmptyingTheCacheDuringALoadEndsTheLoadAsAFinishedOneEnds)
{
    CHistoryWindow& window = CreateOnALongLoad();
    ASSERT_TRUE(IsWindowVisible(window.progressBar())) << "the loader has chats still to show";
    EXPECT_EQ(StatusText(), Items(12));

    // What importing does when it ends, also when the settings dialog is then cancelled.
    window.SendMessageW(UM_RELOAD_CACHE, 0, 0);
    PumpUntil([&] {
        return !IsWindowVisible(window.progressBar()) && window.dataGrid().GetRowCount() == 0 &&
               StatusText() == Items(0);
    });
    EXPECT_FALSE(IsWindowVisible(window.progressBar()));
    EXPECT_EQ(window.dataGrid().GetRowCount(), 0);
    EXPECT_EQ(StatusText(), Items(0));
    KeepScreenshot(L"HistoryWindowActions.CacheEmptiedDuringLoad");
}

// Clicks the settings dialog's "Cancel" once the grid has emptied, which the
// import does when it ends.
std::unique_ptr<ModalAnswer> CancelOnceEmptied(HWND dialog, CDataGridWTL& grid)
{
    return std::make_unique<ModalAnswer>([](HWND open) { PostClick(GetDlgItem(open, IDCANCEL)); },
                                         ModalWindow::Of(dialog), [&grid] { return grid.GetRowCount() == 0; });
}

// Options, the "Options" page, "Import"; when the import has ended, "Cancel".
// The grid stays empty until an "OK", and the status bar says so.
TEST_F(HistoryWindowActionsTest, ImportFromTheSettingsDialogThenCancelCountsTheEmptiedGrid)
{
    CHistoryWindow& window = Open(L"alice");
    ASSERT_EQ(StatusText(), Items(5));
    // However the import ends (it may find no Skype here), it reports and the grid empties.
    ScopedMessageBoxHandler report([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
    std::unique_ptr<ModalAnswer> cancel;
    ModalAnswer answer([&](HWND dialog) {
        HWND tree = GetDlgItem(dialog, IDC_SETTINGS_TREE);
        SetFocus(tree);
        PostKeyPress(tree, VK_DOWN);
        for (HWND page = GetWindow(dialog, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
            if (HWND import = GetDlgItem(page, IDC_IMPORT_HISTORY))
                PostClick(import);
        cancel = CancelOnceEmptied(dialog, window.dataGrid());
    });
    HWND toolBar = window.rightToolBar();
    RECT button{};
    SendMessageW(toolBar, TB_GETITEMRECT, SendMessageW(toolBar, TB_COMMANDTOINDEX, ID_OPTIONS, 0),
                 reinterpret_cast<LPARAM>(&button));
    PostClick(toolBar, Middle(button));
    PumpUntil([&] {
        return answer.seen() && !FindProcessWindow(L"#32770", L"Options") && window.dataGrid().GetRowCount() == 0 &&
               StatusText() == Items(0);
    });
    EXPECT_TRUE(answer.seen());
    EXPECT_FALSE(FindProcessWindow(L"#32770", L"Options")) << "the settings dialog was cancelled";
    EXPECT_EQ(window.dataGrid().GetRowCount(), 0);
    EXPECT_EQ(StatusText(), Items(0));
    KeepScreenshot(L"HistoryWindowActions.ImportThenCancel");
}

// Answers "Delete" to the question asked next on this thread, once the load
// has ended under it; before, moved(dialog) may change what the window shows.
std::unique_ptr<ModalAnswer> DeleteOnceLoaded(CHistoryWindow& window, std::function<void()> moved = {})
{
    return std::make_unique<ModalAnswer>(
        [moved](HWND dialog) {
            if (moved)
                moved();
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        ModalWindow::Dialog(), [&window] { return !IsWindowVisible(window.progressBar()); });
}

TEST_F(HistoryWindowActionsTest, DeleteTakesTheClickedMessageThoughTheLoadEndsUnderTheQuestion)
{
    CHistoryWindow& window = CreateOnALongLoad();
    ASSERT_TRUE(IsWindowVisible(window.progressBar())) << "the loader has chats still to show";
    // Painted and clicked before the loader's posts are handled.
    CDataGridWTL& grid = window.dataGrid();
    grid.UpdateWindow();
    const int shown = grid.GetRowCount();
    ASSERT_GT(shown, 2);
    const int64_t picked = GridList(grid).RowAt(shown - 2)->messageId;
    const int64_t newest = GridList(grid).RowAt(shown - 1)->messageId;
    const int top = GridList(grid).GetRowTop(shown - 2);
    RECT client{};
    grid.GetClientRect(&client);
    const LPARAM inPicked = MAKELPARAM(client.right - 30, top + GridList(grid).GetRowHeight(shown - 2) - 6);
    grid.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, inPicked);
    grid.SendMessageW(WM_LBUTTONUP, 0, inPicked);
    ASSERT_EQ(GridList(grid).GetSelectedMessageIds(), std::vector<int64_t>{ picked });

    AskBeforeDeleting(true);
    {
        // The selection moves too, as a load's end moves it for a user who has not acted yet.
        auto answer = DeleteOnceLoaded(window, [&grid] { grid.SelectLastRow(); });
        grid.SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
        EXPECT_TRUE(answer->seen());
    }
    ASSERT_FALSE(IsWindowVisible(window.progressBar())) << "the load ended under the question";
    RawDatabase stored(mFolder.file(L"history.db"));
    const std::string byId = "select count(*) from messages where id = ";
    EXPECT_EQ(stored.Int(byId + std::to_string(picked)), 0);
    EXPECT_EQ(stored.Int(byId + std::to_string(newest)), 1);
    EXPECT_FALSE(grid.HoldsMessage(picked));
    EXPECT_TRUE(grid.HoldsMessage(newest));
    EXPECT_EQ(grid.GetRowCount(), 60 * 3 + 5 - 1);

    // What the cache serves again agrees with the store.
    Select(L"bob");
    Select(L"alice");
    EXPECT_FALSE(grid.HoldsMessage(picked));
    EXPECT_TRUE(grid.HoldsMessage(newest));
    EXPECT_EQ(grid.GetRowCount(), 60 * 3 + 5 - 1);
    KeepScreenshot(L"HistoryWindowActions.DeletedUnderALoad");
}

TEST_F(HistoryWindowActionsTest, ClearingAContactDuringALoadDeletesEveryChatOfItAndNoneLoadsInAfterwards)
{
    CHistoryWindow& window = CreateOnALongLoad();
    AskBeforeDeleting(true);
    ClearDuringTheLoad([&] { window.navigation().SendMessageW(UM_DELETE_USERS_MESSAGES, 0, 0); });
    RawDatabase stored(mFolder.file(L"history.db"));
    EXPECT_EQ(stored.Int("select count(*) from chats where name like '#me/$alice;%'"), 0);
    EXPECT_EQ(stored.Int("select count(*) from messages where chat_id not in (select id from chats)"), 0);
    EXPECT_EQ(stored.Int("select count(*) from chats where id = " + std::to_string(mBob)), 1) << "bob's chat stays";
    EXPECT_EQ(window.dataGrid().GetRowCount(), 0);
    EXPECT_EQ(window.navigation().DatesTree().GetRootItem(), nullptr);
    EXPECT_TRUE(LoadPostGate().PumpUntil([&] { return StatusText() == Items(0); })) << "the count follows";
    KeepScreenshot(L"HistoryWindowActions.ContactClearedDuringALoad");
}

TEST_F(HistoryWindowActionsTest, ClearingAYearDuringALoadDeletesEveryChatOfThatYear)
{
    CHistoryWindow& window = CreateOnALongLoad();
    DatesTreeView& dates = window.navigation().DatesTree();
    // The year of the newest chats, most of which the tree does not list yet.
    HTREEITEM year = dates.GetRootItem();
    ASSERT_NE(year, nullptr);
    const std::wstring yearText = GetFullTreeItemText(dates, year);
    std::vector<int64_t> kept;
    for (int64_t chat : DBGetChatsId({ L"alice" }))
        if (FormatDateTime(mCache->GetChatDate(chat)).compare(0, 4, yearText) != 0)
            kept.push_back(chat);
    ASSERT_EQ(kept, (std::vector<int64_t>{ mAlice1, mAlice2 }));

    AskBeforeDeleting(true);
    ClearDuringTheLoad([&] {
        dates.SelectItem(year);
        window.navigation().SendMessageW(UM_DELETE_PERIOD_MESSAGES, 0, 0);
    });
    EXPECT_EQ(DBGetChatsId({ L"alice" }), ChatIdList(kept.begin(), kept.end()));
    EXPECT_EQ(ShownChats(), kept);
    std::vector<int64_t> dated = DatedChats();
    std::sort(dated.begin(), dated.end());
    EXPECT_EQ(dated, kept);
}

TEST_F(HistoryWindowActionsTest, MessagesRecordedUnderTheClearQuestionStayWithTheirChats)
{
    CHistoryWindow& window = Open(L"alice");
    LiveRecording recording(window, *mContacts, *mCache);
    HistoryRow late, opening;
    AskBeforeDeleting(true);
    {
        ModalAnswer answer([&](HWND dialog) {
            late = recording.Record(L"#me/$alice;2", L"alice", L"written while the question was open", 46000.9);
            opening = recording.Record(L"#me/$alice;3", L"alice", L"a new chat while the question was open", 46002.5);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        window.navigation().SendMessageW(UM_DELETE_USERS_MESSAGES, 0, 0);
        EXPECT_TRUE(answer.seen());
    }
    Settle();
    RawDatabase stored(mFolder.file(L"history.db"));
    EXPECT_EQ(stored.Int("select count(*) from chats where id = " + std::to_string(mAlice1)), 0)
        << "asked about and unchanged: deleted";
    EXPECT_EQ(stored.Int("select count(*) from messages where chat_id = " + std::to_string(mAlice2)), 3)
        << "the chat that gained a message stays whole";
    EXPECT_EQ(stored.Int("select count(*) from messages where id = " + std::to_string(opening.messageId)), 1);
    EXPECT_EQ(ShownChats(), (std::vector<int64_t>{ mAlice2, opening.chatId }));
    EXPECT_TRUE(window.dataGrid().HoldsMessage(late.messageId));
    EXPECT_TRUE(window.dataGrid().HoldsMessage(opening.messageId));
    std::vector<int64_t> dated = DatedChats();
    std::sort(dated.begin(), dated.end());
    EXPECT_EQ(dated, (std::vector<int64_t>{ mAlice2, opening.chatId }));
    EXPECT_TRUE(LoadPostGate().PumpUntil([&] { return StatusText() == Items(4); })) << "the count follows";
    KeepScreenshot(L"HistoryWindowActions.RecordedUnderTheQuestionKept");
}

}  // namespace

namespace {

// The tree's nodes in order, one line each: depth, text, image, open or not, chat id.
void DescribeNodes(HWND tree, HTREEITEM first, int depth, std::vector<std::wstring>& lines)
{
    for (HTREEITEM item = first; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        // A fresh empty buffer for each item, so no text of the previous one can be left in its
        // line.
        wchar_t text[128] = L"";
        TVITEMW data = {};
        data.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_PARAM;
        data.hItem = item;
        // Limits the returned state to the expanded flag, so selection or focus cannot make two
        // trees differ.
        data.stateMask = TVIS_EXPANDED;
        data.pszText = text;
        data.cchTextMax = 128;
        TreeView_GetItem(tree, &data);
        // The depth comes first, so a line starting with "0" is a root item; the year count below
        // relies on it.
        lines.push_back(std::to_wstring(depth) + L" " + text + L" image " + std::to_wstring(data.iImage) +
                        ((data.state & TVIS_EXPANDED) ? L" open" : L" closed") + L" chat " +
                        std::to_wstring(data.lParam));
        // Children follow their parent directly, so comparing the lines checks the nesting and the
        // order together.
        DescribeNodes(tree, TreeView_GetChild(tree, item), depth + 1, lines);
    }
}

std::vector<std::wstring> DescribeTree(HWND tree)
{
    std::vector<std::wstring> lines;
    DescribeNodes(tree, TreeView_GetRoot(tree), 0, lines);
    return lines;
}

TEST_F(HistoryWindowActionsTest, AManyChatLoadEndsNodeForNodeAsShownChatByChat)
{
    // Two chats a week over three years, beside the two older ones: nodes of
    // many years, months and days.
    DBBeginTransaction();
    for (int i = 0; i < 320; ++i)
        StoreChat(L"alice", 10 + i, 2, 43000.5 + i * 3.5);
    DBCommit();
    mCache->ReloadDatesAndParticipants();
    const ChatIdList chats = DBGetChatsId({ L"alice" });
    // The 320 chats just stored and the two from SetUp.
    ASSERT_EQ(chats.size(), 322u);
    CHistoryWindow& window = Create(L"alice");
    ASSERT_TRUE(IsWindowVisible(window.progressBar()));
    // Up to the load's end and not a message further: what shows later may lag.
    const ULONGLONG end = GetTickCount64() + 10000;
    MSG msg;
    // Takes one message at a time and looks at the progress bar after each. Pump would empty the
    // queue and so hide a grid, tree or count that is brought up to date only after the load's
    // end.
    while (IsWindowVisible(window.progressBar()) && GetTickCount64() < end) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    // The grid: every chat's rows, oldest chat first.
    std::vector<int64_t> expectedRows;
    // Read straight from the store, chat by chat, so the expected rows do not pass through the
    // cache or the loader.
    for (int64_t chat : chats)
        for (const HistoryRow& row : DBGetHistoryByChatsId(chat))
            expectedRows.push_back(row.messageId);
    std::vector<int64_t> rows;
    CDataGridWTL& grid = window.dataGrid();
    for (int i = 0; i < grid.GetRowCount(); ++i)
        rows.push_back(GridList(grid).RowAt(i)->messageId);
    EXPECT_EQ(rows, expectedRows);
    // 320 chats of 2 rows and alice's first two with 3 and 2 make 645. The count has to be right
    // at the load's very end, without waiting for the next interval.
    EXPECT_EQ(StatusText(), Items(645));
    EXPECT_FALSE(IsWindowVisible(window.progressBar()));
    EXPECT_EQ(SendMessageW(window.progressBar(), PBM_GETPOS, 0, 0), 322) << "a step for every chat";

    // The dates tree: the nodes the chats give one by one, newest first, then
    // the first path opened, as the load's end does.
    DatesTreeView reference;
    // A tree of its own without a parent, never shown, filled in the simple way to compare with
    // the loader's result.
    reference.Create(nullptr, nullptr, nullptr, WS_POPUP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    reference.InitTree();
    for (auto chat = chats.rbegin(); chat != chats.rend(); ++chat)
        reference.AddDate(DateRecord{ 0, FormatDateTime(mCache->GetChatDate(*chat)), mCache->GetChatUsers(*chat), *chat });
    ExpandFirstTreePath(reference);
    DatesTreeView& dates = window.navigation().DatesTree();
    const std::vector<std::wstring> shown = DescribeTree(dates);
    EXPECT_EQ(shown, DescribeTree(reference));
    // The new chats span 319 x 3.5 = 1116.5 days and touch four calendar years; the two from SetUp
    // lie in two more.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::wstring& line) { return line[0] == L'0'; }), 6)
        << "six years";
    for (const std::wstring& line : shown) {
        if (line[0] == L'0') {
            EXPECT_NE(line.find(L" open "), std::wstring::npos) << "every year opens with its months: " << line;
        }
    }
    // The tree's window is destroyed by hand before its object goes out of scope.
    reference.DestroyWindow();
    KeepScreenshot(L"HistoryWindowActions.ManyChats");
}

}  // namespace
