#include "RecordingFixture.h"
#include "PostWatch.h"
#include "PostedInput.h"
#include "WindowWaits.h"

#include "skype/EventsHandler.h"
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"
#include "window/HistoryWindowLink.h"

#include "GridResources.h"
#include "GridTestAccess.h"

#include <commctrl.h>

namespace {

HWND FindFrame() { return FindProcessWindow(L"ConvologHistoryWindow"); }

// The first-run import question: the fresh profile's database holds no message.
HWND FindImportQuestion()
{
    HWND dialog = FindProcessWindow(L"#32770", L"Convolog");
    wchar_t text[128] = L"";
    if (dialog)
        GetDlgItemTextW(dialog, 1046, text, 128);
    return wcsstr(text, L"import existing history") ? dialog : nullptr;
}

// The item with that text among the children of parent (the roots when null).
HTREEITEM ChildItem(HWND tree, HTREEITEM parent, const std::wstring& text)
{
    HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
    for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        wchar_t itemText[128] = L"";
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = itemText;
        data.cchTextMax = 128;
        TreeView_GetItem(tree, &data);
        if (text == itemText)
            return item;
    }
    return nullptr;
}

// The contact under "Recent Users" > "Today".
HTREEITEM RecentToday(HWND contacts, const std::wstring& name)
{
    HTREEITEM today = ChildItem(contacts, ChildItem(contacts, nullptr, L"Recent Users"), L"Today");
    return today ? ChildItem(contacts, today, name) : nullptr;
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
    // A press on the contact's item, as the window's thread receives it, and
    // the load it starts waited for.
    void ClickRecentContact(CHistoryWindow& window, const std::wstring& name, const std::vector<int64_t>& shown)
    {
        HWND contacts = window.navigation().UsersTree();
        HTREEITEM item = RecentToday(contacts, name);
        ASSERT_NE(nullptr, item) << "no " << std::string(name.begin(), name.end()) << " under Today";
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
    HTREEITEM recent = reinterpret_cast<HTREEITEM>(SendMessageW(contacts, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(
        SendMessageW(contacts, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(recent)));
    wchar_t text[64] = L"";
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(contacts, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(L"Today", text);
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
