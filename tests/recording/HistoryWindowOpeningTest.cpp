#include "RecordingFixture.h"
#include "WindowWaits.h"

#include "skype/EventsHandler.h"
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"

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
    OpenForAllContacts();
    Sleep(200);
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
    Sleep(200);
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
