#include "RecordingFixture.h"
#include "PostWatch.h"
#include "PostedInput.h"
#include "TreeItems.h"
#include "WindowWaits.h"

#include "settings/FirstTimeRun.h"
#include "skype/EventsHandler.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"
#include "util/FileMoves.h"
#include "util/ScopedHandle.h"
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"
#include "window/HistoryWindowLink.h"

#include "DialogsResources.h"
#include "GridResources.h"
#include "GridTestAccess.h"
#include "TestHistory.h"
#include "WindowResources.h"

#include <commctrl.h>
#include <oleauto.h>

namespace {

HWND FindFrame() { return FindProcessWindow(L"ConvologHistoryWindow"); }

// The first-run import question: the fresh profile's database holds no message.
HWND FindImportQuestion()
{
    HWND dialog = FindProcessWindow(L"#32770", L"Convolog");
    wchar_t text[128] = L"";
    if (dialog)
        GetDlgItemTextW(dialog, 1046, text, 128);
    // The text stays empty when there is no dialog, so the search fails and null is returned.
    // Another dialog with the same title is turned down by its text.
    return wcsstr(text, L"import existing history") ? dialog : nullptr;
}

// The first item with that text anywhere below parent (the whole tree when null), depth first.
HTREEITEM AnyItem(HWND tree, HTREEITEM parent, const std::wstring& text)
{
    HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
    for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        if (ItemText(tree, item) == text)
            return item;
        if (HTREEITEM below = AnyItem(tree, item, text))
            return below;
    }
    return nullptr;
}

// The contact under "Recent Users" > "Today".
HTREEITEM RecentToday(HWND contacts, const std::wstring& name)
{
    HTREEITEM today = ChildByText(contacts, ChildByText(contacts, nullptr, L"Recent Users"), L"Today");
    return today ? ChildByText(contacts, today, name) : nullptr;
}

// The delete confirmation the grid shows.
HWND FindDeleteQuestion()
{
    HWND dialog = FindProcessWindow(L"#32770", L"Convolog");
    wchar_t text[128] = L"";
    if (dialog)
        GetDlgItemTextW(dialog, IDC_REMOVE_QUESTION, text, 128);
    return wcsstr(text, L"All selected messages will be deleted") ? dialog : nullptr;
}

std::vector<int64_t> ShownMessages(CDataGridWTL& grid)
{
    std::vector<int64_t> ids;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        if (RowPtr row = GridList(grid).RowAt(i))
            ids.push_back(row->messageId);
    return ids;
}

// The page of the settings dialog that holds the control.
HWND PageWith(HWND dialog, int control)
{
    for (HWND page = GetWindow(dialog, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (GetDlgItem(page, control))
            return page;
    return nullptr;
}

// The history database's move into a folder on a slow disk: the move waits
// until released, or a few seconds, and then moves the file. Settings files move at once.
class SlowDisk {
public:
    SlowDisk()
        : mMoving(CreateEventW(nullptr, TRUE, FALSE, nullptr)), mRelease(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          mHandler([this](const std::wstring& from, const std::wstring& to) {
              if (to.size() >= 10 && to.compare(to.size() - 10, 10, L"history.db") == 0) {
                  SetEvent(mMoving.get());
                  WaitForSingleObject(mRelease.get(), 3000);
              }
              return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != FALSE;
          })
    {
    }
    bool WaitMoving() const { return WaitForSingleObject(mMoving.get(), 30000) == WAIT_OBJECT_0; }
    void Release() { SetEvent(mRelease.get()); }

private:
    ScopedHandle mMoving;
    ScopedHandle mRelease;
    ScopedFileMoveHandler mHandler;
};

class HistoryWindowOpeningTest : public PluginTest {
protected:
    void OpenForAllContacts()
    {
        int zero = 0;
        ASSERT_EQ(S_OK, mPlugin->Open(&zero));
    }
    void OpenPastTheQuestion()
    {
        OpenForAllContacts();
        HWND question = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (question = FindImportQuestion()) != nullptr; }));
        PostMessageW(question, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr && IsWindowVisible(FindFrame()); }));
    }
    // "Options" in the window, the folder typed into its "Options" page, "OK".
    static void MoveHistoryInto(CHistoryWindow& window, const std::wstring& folder)
    {
        PostMessageW(window, WM_COMMAND, ID_OPTIONS, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (dialog = FindProcessWindow(L"#32770", L"Options")) && IsWindowVisible(dialog); }));
        SetDlgItemTextW(PageWith(dialog, IDC_DB_FOLDER), IDC_DB_FOLDER, folder.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
    // Messages of alice's chat of today as live recording stores them, the
    // last a minute ago; their ids in time order.
    static std::vector<int64_t> StoreAliceToday(int count)
    {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        double today = 0.0;
        SystemTimeToVariantTime(&now, &today);
        std::vector<int64_t> ids;
        StoreTransaction transaction;
        for (int i = 0; i < count; ++i) {
            const MessageRecord record = MessageIn(L"#me/$alice" + Today(), MeAnd({L"alice"}), i % 2 ? L"me" : L"alice",
                                                   L"Earlier today " + std::to_wstring(i),
                                                   today - (count - i) / 86400.0,
                                                   i == 0 ? MessageTypeFirstMessage : MessageTypeMessage, 1000 + i);
            ids.push_back(DBInsertMessage(&record));
        }
        return ids;
    }
    // A press on the contact's item, as the window's thread receives it, and
    // the load it starts waited for.
    void ClickRecentContact(CHistoryWindow& window, const std::wstring& name, const std::vector<int64_t>& shown)
    {
        ClickContact(window, RecentToday(window.navigation().UsersTree(), name), name, shown);
    }
    void ClickContact(CHistoryWindow& window, HTREEITEM item, const std::wstring& name, const std::vector<int64_t>& shown)
    {
        HWND contacts = window.navigation().UsersTree();
        ASSERT_NE(nullptr, item) << "no " << std::string(name.begin(), name.end()) << " in the contacts tree";
        // Its groups opened and the item scrolled into view, as the user would first.
        TreeView_EnsureVisible(contacts, item);
        RECT place{};
        ASSERT_TRUE(TreeView_GetItemRect(contacts, item, &place, TRUE));
        PostClick(contacts, Middle(place));
        CDataGridWTL& grid = window.dataGrid();
        EXPECT_TRUE(WaitFor([&] { return ShownMessages(grid) == shown; }))
            << std::string(name.begin(), name.end()) << " shows " << ShownMessages(grid).size() << " rows";
    }
};

}  // namespace

TEST_F(HistoryWindowOpeningTest, FinalizeWhileTheImportQuestionIsOpenEndsEverythingWithoutAnAnswer)
{
    OpenForAllContacts();
    ASSERT_TRUE(WaitFor([] { return FindImportQuestion() != nullptr; }));
    const ULONGLONG start = GetTickCount64();
    FinalizePlugin();
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_EQ(nullptr, FindImportQuestion());
    EXPECT_EQ(nullptr, FindFrame());
}

TEST_F(HistoryWindowOpeningTest, ASecondOpeningWhileTheWindowIsOpenOpensNoOtherWindow)
{
    OpenPastTheQuestion();
    const HWND frame = FindFrame();
    PostWatch watch(frame);
    OpenForAllContacts();
    EXPECT_TRUE(WaitFor([&] { return watch.Taken(UM_BRING_TO_FRONT); })) << "the open window is brought to the front";
    EXPECT_EQ(frame, FindFrame());
    EXPECT_EQ(nullptr, FindWindowExW(nullptr, frame, L"ConvologHistoryWindow", nullptr));
    EXPECT_EQ(nullptr, FindImportQuestion());
    FinalizePlugin();
    EXPECT_EQ(nullptr, FindFrame());
}

TEST_F(HistoryWindowOpeningTest, SkypeBecomingUnavailableClosesTheWindowAndItsSettingsAreSaved)
{
    OpenPastTheQuestion();
    SkypeDriver_Stop();
    Pump();
    EXPECT_TRUE(WaitFor([] { return FindFrame() == nullptr; }));
    wchar_t width[32] = L"";
    GetPrivateProfileStringW(L"HistoryWindowParams", L"Width", L"", width, 32,
                             (ProfileFolder() + L"HistoryApplicationSettings.ini").c_str());
    EXPECT_STRNE(L"", width);
}

TEST_F(HistoryWindowOpeningTest, AMessageRecordedWhileTheWindowShowsItsChatIsAppendedOnce)
{
    OpenPastTheQuestion();
    CHistoryWindow* window = g_historyWindow;
    ASSERT_NE(nullptr, window);
    CDataGridWTL& grid = window->dataGrid();
    const int before = grid.GetRowCount();
    Receive(L"#me/$alice", 101, L"alice", L"Hi while the window is open", 3);
    EXPECT_TRUE(WaitFor([&] { return grid.GetRowCount() == before + 1; }));
    EXPECT_TRUE(PostWatch(FindFrame()).WaitForPostsTaken()) << "what was posted to the window by then is handled";
    EXPECT_EQ(before + 1, grid.GetRowCount());
    // The first message of the day opened a new chat: the dates tree shows it.
    HWND dates = window->navigation().DatesTree();
    EXPECT_GT(SendMessageW(dates, TVM_GETCOUNT, 0, 0), 0);
    // The sender moved under "Recent Users" > "Today".
    HWND contacts = window->navigation().UsersTree();
    EXPECT_EQ(L"Today", ItemText(contacts, TreeView_GetChild(contacts, TreeView_GetRoot(contacts))));
}

TEST_F(HistoryWindowOpeningTest, DeleteTakesTheMessageAskedAboutThoughANewChatIsRecordedUnderTheQuestion)
{
    const wchar_t* withCarol[] = {L"me", L"carol"};
    SkypeDriver_AddChat(L"#me/$carol", withCarol, 2);
    Receive(L"#me/$alice", 101, L"alice", L"First", 3);
    Receive(L"#me/$alice", 102, L"alice", L"Picked", 3);
    Receive(L"#me/$alice", 103, L"alice", L"Newest", 3);
    OpenForAllContacts();
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr && IsWindowVisible(FindFrame()); }));
    CHistoryWindow* window = g_historyWindow;
    ASSERT_NE(nullptr, window);
    CDataGridWTL& grid = window->dataGrid();
    ASSERT_TRUE(WaitFor([&] { return ShownMessages(grid).size() == 3 && !IsWindowVisible(window->progressBar()); }));
    const std::vector<int64_t> alice = ShownMessages(grid);
    const int64_t picked = alice[1], newest = alice[2];
    ASSERT_TRUE(WaitFor([&] { return GridList(grid).GetSelectedMessageIds() == std::vector<int64_t>{newest}; }));

    // Up from the newest row, then "Delete": the question stays open while
    // carol's new chat is recorded and the window hears of it.
    PostKeyPress(grid, VK_UP);
    ASSERT_TRUE(WaitFor([&] { return GridList(grid).GetSelectedMessageIds() == std::vector<int64_t>{picked}; }));
    PostMessageW(grid, WM_COMMAND, ID_GRID_DELETE, 0);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = FindDeleteQuestion()) != nullptr; }));
    Receive(L"#me/$carol", 201, L"carol", L"A new chat", 3);
    HWND contacts = window->navigation().UsersTree();
    ASSERT_TRUE(WaitFor([&] { return RecentToday(contacts, L"Carol") != nullptr; }));
    PostMessageW(question, WM_COMMAND, IDOK, 0);
    // The deletion ends, its transaction committed, by clearing the selection.
    ASSERT_TRUE(WaitFor([&] { return FindDeleteQuestion() == nullptr && GridList(grid).SelectedCount() == 0; }));

    auto db = Database();
    const std::string byId = "select count(*) from messages where id = ";
    EXPECT_EQ(0, db->Int(byId + std::to_string(picked)));
    EXPECT_EQ(1, db->Int(byId + std::to_string(newest)));
    EXPECT_EQ((std::vector<int64_t>{alice[0], newest}), ShownMessages(grid));

    // What the cache serves again agrees with the store.
    const int64_t carolsMessage = db->Int("select id from messages where body = 'A new chat'");
    ClickRecentContact(*window, L"Carol", {carolsMessage});
    ClickRecentContact(*window, L"Alice", {alice[0], newest});
}

TEST_F(HistoryWindowOpeningTest, AHistoryLockedAtTheFirstOpeningIsNotOfferedTheImportAndShowsWholeOnceFree)
{
    const std::vector<int64_t> alice = StoreAliceToday(300);
    ASSERT_EQ(std::count(alice.begin(), alice.end(), -1), 0);
    {
        // Another program holds the history past the store's busy retries.
        auto other = Database();
        other->Exec("begin exclusive;");
        OpenForAllContacts();
        ASSERT_TRUE(WaitFor([] { return FindImportQuestion() != nullptr || FindFrame() != nullptr; }, 60000));
        if (HWND question = FindImportQuestion()) {
            ADD_FAILURE() << "the import was offered over a history that could not be read";
            PostMessageW(question, WM_COMMAND, IDCANCEL, 0);
        }
        other->Exec("commit;");
    }
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr && IsWindowVisible(FindFrame()); }, 60000));
    EXPECT_TRUE(IsFirstTimeRun(false)) << "the first-run mark waits for a history that can tell";
    CHistoryWindow* window = g_historyWindow;
    ASSERT_NE(nullptr, window);
    ClickContact(*window, AnyItem(window->navigation().UsersTree(), nullptr, L"Alice"), L"Alice", alice);
}

TEST_F(HistoryWindowOpeningTest, AMessageRecordedWhileTheHistoryMovesIsStoredWhereItNowLiesAndShown)
{
    OpenPastTheQuestion();
    CHistoryWindow* window = g_historyWindow;
    ASSERT_NE(nullptr, window);
    TempFolder target;
    const std::wstring folder = target.path() + L"Moved";
    SlowDisk disk;
    MoveHistoryInto(*window, folder);
    ASSERT_TRUE(disk.WaitMoving());
    Receive(L"#me/$alice", 301, L"alice", L"Sent while the history moves", 3);
    disk.Release();
    ASSERT_TRUE(WaitFor([] { return !FindProcessWindow(L"#32770", L"Options"); }, 30000));

    EXPECT_FALSE(FileExists(ProfileFolder() + L"history.db"));
    RawDatabase moved(folder + L"\\history.db");
    const std::string sent = "from messages where body = 'Sent while the history moves'";
    ASSERT_EQ(1, moved.Int("select count(*) " + sent));
    const int64_t id = moved.Int("select id " + sent);
    // The store's return has the contacts tree filled again, by posts to the
    // window's thread that post once more: the click goes to the tree they leave.
    ASSERT_TRUE(PostWatch(FindFrame()).WaitForPostsTaken());
    ASSERT_TRUE(PostWatch(FindFrame()).WaitForPostsTaken());
    // Alice's history as the window reads it now, from the file where it lies.
    ClickRecentContact(*window, L"Alice", {id});
}

TEST_F(HistoryWindowOpeningTest, FinalizeWhileTheHistoryMovesLeavesTheStoreUnloaded)
{
    OpenPastTheQuestion();
    TempFolder target;
    SlowDisk disk;
    MoveHistoryInto(*g_historyWindow, target.path() + L"Moved");
    ASSERT_TRUE(disk.WaitMoving());
    FinalizePlugin();
    disk.Release();
    EXPECT_FALSE(IsStoreLoaded());
    EXPECT_EQ(nullptr, FindFrame());
}
