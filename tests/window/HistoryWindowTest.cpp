#include "window/CHistoryWindow.h"

#include "dialogs/ColorButton.h"
#include "settings/IniFile.h"
#include "storebinding/StorePaths.h"
#include "util/MessageBoxes.h"

#include "DialogsResources.h"
#include "ModalAnswer.h"
#include "SettingsFolder.h"
#include "Screenshot.h"
#include "WindowWaits.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

extern WTL::CAppModule _Module;

namespace {

void Pump() { PumpWaitingMessages(); }

const std::wstring& SettingsPath() { return TestSettingsPath(); }

// The last argument is a default that no test expects, so a key that was not written fails the
// comparison and cannot pass for an empty text or "0".
std::wstring Setting(const std::wstring& key)
{
    std::wstring value;
    return MakeApplicationSettingsFile()->ReadString(value, L"HistoryWindowParams", key, L"<missing>");
}

void WriteSetting(const std::wstring& key, const std::wstring& value)
{
    MakeApplicationSettingsFile()->WriteString(L"HistoryWindowParams", key, value);
}

RECT WindowRect(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    return rc;
}

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// The primary monitor's area without the taskbar, in screen coordinates like those of
// GetWindowRect, so the two can be compared directly.
RECT WorkArea()
{
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Keys as the message loop would see them, with Ctrl held where asked.
void PressKey(CHistoryWindow& window, UINT message, WPARAM key, LPARAM lParam = 0, bool control = false)
{
    // Accelerator lookup reads Ctrl from the thread's key state and not from the message, so the
    // state has to be set before the message is handled. The value 0x80 is the bit that marks a
    // key as down; keys other than Ctrl and Alt keep their present state.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    keys[VK_MENU] = message == WM_SYSCHAR ? 0x80 : 0;
    SetKeyboardState(keys);
    // Real key input goes to the focused window, so the focus is the target, with the frame as the
    // substitute when nothing has it.
    MSG msg = {GetFocus() ? GetFocus() : window.m_hWnd, message, key, lParam, 0, {0, 0}};
    // The order of a message loop: the frame gets the message first, and only what it does not
    // take is translated and dispatched.
    if (!window.PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Ctrl and Alt go up before the queue is pumped, or later messages would run as if they were
    // still held. Nothing from here on uses the window, because the key may have destroyed the
    // frame, as Ctrl+Q does.
    keys[VK_CONTROL] = 0;
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    Pump();
}

class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteFileW(SettingsPath().c_str());
        // The module keeps a pointer to the loop under this thread's id, so TearDown has to remove
        // it before mLoop dies.
        _Module.AddMessageLoop(&mLoop);
    }
    void TearDown() override
    {
        // The picture needs a living window, so it is taken before Close and skipped when the test
        // has closed the window itself.
        if (HasFailure() && mWindow && mWindow->IsWindow()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::string name = std::string("HistoryWindow.") + info->name();
            // Copying char by char into a wide string is enough because test names are plain
            // identifiers.
            SaveWindowScreenshot(*mWindow, ScreenshotPath(std::wstring(name.begin(), name.end())));
        }
        // Closing comes before the deletion because it writes the settings; the other way round
        // the file would come back and reach the next test.
        Close();
        _Module.RemoveMessageLoop();
        DeleteFileW(SettingsPath().c_str());
    }

    // Closes any earlier window first, so its settings are written before the new one reads them;
    // a reference from an earlier call is invalid afterwards. InitHistoryWindow has to follow
    // CreateEx, since a frame destroyed between the two saves nothing. OnIdle is called by hand
    // because the tests never run mLoop, which would otherwise call the idle handlers.
    CHistoryWindow& Open()
    {
        Close();
        mWindow = std::make_unique<CHistoryWindow>();
        EXPECT_NE(nullptr, mWindow->CreateEx());
        mWindow->InitHistoryWindow();
        mWindow->ShowWindow(SW_SHOWNORMAL);
        mWindow->UpdateWindow();
        Pump();
        mWindow->OnIdle();
        return *mWindow;
    }
    // Closing saves the settings; the loop's WM_QUIT is taken here.
    void Close()
    {
        // Works with no window and with one that has already gone, since Open and TearDown call
        // this without knowing what the test did.
        if (mWindow && mWindow->IsWindow())
            mWindow->DestroyWindow();
        mWindow.reset();
        Pump();
    }
    void KeepScreenshot(const std::wstring& name)
    {
        // Paints the frame and its children at once, so the picture holds no area that still waits
        // for WM_PAINT.
        RedrawWindow(*mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveWindowScreenshot(*mWindow, ScreenshotPath(name));
    }
    bool Checked(HWND toolBar, int command) { return SendMessageW(toolBar, TB_ISBUTTONCHECKED, command, 0) != 0; }
    // The command is sent and not posted, so its handler has ended when SendMessageW returns. For
    // ID_OPTIONS that is only after the dialog has closed, so whatever answers the dialog must be
    // set up before this call.
    void Command(int id)
    {
        mWindow->SendMessageW(WM_COMMAND, id, 0);
        mWindow->OnIdle();
        Pump();
    }

    WTL::CMessageLoop mLoop;
    std::unique_ptr<CHistoryWindow> mWindow;
};

}  // namespace

TEST_F(HistoryWindowTest, FirstOpeningWithoutSettingsIsCentredWithItsBarsAndTheNavigationPanelShown)
{
    CHistoryWindow& window = Open();
    wchar_t title[64] = L"";
    window.GetWindowTextW(title, 64);
    EXPECT_STREQ(L"Convolog", title);

    const RECT frame = WindowRect(window);
    const RECT area = WorkArea();
    // The halves are rounded, so one pixel of difference is allowed: a frame 701 wide centred in 0
    // to 1920 spans 609 to 1310, whose middle comes out as 959 and not 960.
    EXPECT_NEAR((area.left + area.right) / 2, (frame.left + frame.right) / 2, 1);
    EXPECT_NEAR((area.top + area.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
    EXPECT_GE(Width(frame), 400);
    EXPECT_GE(Height(frame), 500);

    EXPECT_EQ(210, window.verticalSplitterPos());
    // The panel takes the whole space up to the splitter, so its width equals the splitter's
    // position.
    EXPECT_EQ(210, Width(WindowRect(window.navigationPanel())));
    EXPECT_TRUE(IsWindowVisible(window.grid()));
    EXPECT_FALSE(IsWindowVisible(window.findBar()));
    EXPECT_FALSE(IsWindowVisible(window.filterBar()));
    EXPECT_TRUE(Checked(window.leftToolBar(), ID_NAVIGATION));
    EXPECT_FALSE(Checked(window.leftToolBar(), ID_SEARCH));

    // Three buttons each, their texts as tooltips only.
    ASSERT_EQ(3, SendMessageW(window.leftToolBar(), TB_BUTTONCOUNT, 0, 0));
    ASSERT_EQ(3, SendMessageW(window.rightToolBar(), TB_BUTTONCOUNT, 0, 0));
    wchar_t text[64] = L"";
    // The button is named by its command id here, not by its index in the bar.
    SendMessageW(window.rightToolBar(), TB_GETBUTTONTEXTW, ID_ABOUT, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"About (Alt+?)", text);
    // With this style a tool bar draws the text only of buttons marked to show it; for the others
    // the text serves as the tooltip.
    EXPECT_TRUE(SendMessageW(window.leftToolBar(), TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_MIXEDBUTTONS);

    wchar_t status[64] = L"";
    SendMessageW(window.statusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
    EXPECT_STREQ(L"0 items in history", status);
    // The progress bar waits, hidden, at the status bar's right end.
    RECT bar, progress = WindowRect(window.progressBar());
    GetClientRect(window.statusBar(), &bar);
    // Passing two points converts the whole rectangle from screen coordinates to those of the
    // status bar, in which bar is given.
    MapWindowPoints(nullptr, window.statusBar(), reinterpret_cast<POINT*>(&progress), 2);
    // In a status bar 700 wide the progress bar runs from 570 to 670, which leaves 30 pixels free
    // at the right.
    EXPECT_EQ(bar.right - 130, progress.left);
    EXPECT_EQ(100, Width(progress));
    EXPECT_FALSE(IsWindowVisible(window.progressBar()));
    KeepScreenshot(L"HistoryWindowEmpty");
}

TEST_F(HistoryWindowTest, ClosingSavesThePlacementSplitterAndBarAndReopeningRestoresThem)
{
    CHistoryWindow& first = Open();
    first.SetWindowPos(nullptr, 100, 120, 700, 600, SWP_NOZORDER);
    Command(ID_FILTER);
    Command(ID_BOOKMARK_PANE);
    // The bar keeps its share of the width as the window narrows.
    const int splitter = first.verticalSplitterPos();
    EXPECT_LT(splitter, 210);
    Close();
    EXPECT_EQ(L"100", Setting(L"PositionX"));
    EXPECT_EQ(L"120", Setting(L"PositionY"));
    EXPECT_EQ(L"700", Setting(L"Width"));
    EXPECT_EQ(L"600", Setting(L"Height"));
    EXPECT_EQ(std::to_wstring(splitter), Setting(L"VertSplitterPos"));
    EXPECT_EQ(L"2", Setting(L"StateBottomPane"));
    EXPECT_EQ(L"1", Setting(L"IsShowBookmarkPane"));

    // Written while no window is open, because closing one stores its own splitter position over
    // this value.
    WriteSetting(L"VertSplitterPos", L"300");
    CHistoryWindow& second = Open();
    EXPECT_EQ(100, WindowRect(second).left);
    EXPECT_EQ(120, WindowRect(second).top);
    EXPECT_EQ(700, Width(WindowRect(second)));
    EXPECT_EQ(600, Height(WindowRect(second)));
    EXPECT_EQ(300, second.verticalSplitterPos());
    EXPECT_TRUE(IsWindowVisible(second.filterBar()));
    // Restoring the bar also puts the focus into its text box, as opening it by command does.
    EXPECT_EQ(GetDlgItem(second.filterBar(), IDC_BAR_TEXT), GetFocus());
    // The command toggles: the filter bar was restored as shown, so this hides it and 0 is saved
    // below.
    Command(ID_FILTER);
    Close();
    EXPECT_EQ(L"0", Setting(L"StateBottomPane"));
    // No command touched the bookmark pane in the second window, yet 0 is saved: the 1 stored by
    // the first window does not carry over.
    EXPECT_EQ(L"0", Setting(L"IsShowBookmarkPane"));
}

TEST_F(HistoryWindowTest, AFrameDestroyedBeforeItsInitialisationEndedLeavesTheSettingsFileAsItWas)
{
    Open();
    Command(ID_FILTER);
    Close();
    // An entry outside HistoryWindowParams, so that overwriting another section would show in the
    // comparison too.
    MakeApplicationSettingsFile()->WriteString(L"UserListParam", L"ExpandedGroups", L"Friends|");
    const std::string saved = ReadWholeFile(SettingsPath());

    // A close request that lands between the frame's creation and its initialisation.
    mWindow = std::make_unique<CHistoryWindow>();
    ASSERT_NE(nullptr, mWindow->CreateEx());
    Close();
    EXPECT_EQ(saved, ReadWholeFile(SettingsPath()));
}

TEST_F(HistoryWindowTest, SettingsTheWindowCannotUseAreBroughtIntoRange)
{
    const RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // No settings exist yet, so this is the default placement. The case on no monitor expects this
    // whole rectangle back, size included, and not just a corrected position.
    const RECT fallback = WindowRect(Open());
    Close();
    struct Case {
        const wchar_t* x;
        const wchar_t* y;
        const wchar_t* width;
        const wchar_t* height;
        RECT expected;
    };
    // The first case raises 100 by 100 to the minimum 400 by 500, so its right edge is 50 + 400 =
    // 450 and its bottom 60 + 500 = 560. The second keeps its size and moves to the corner of the
    // virtual screen, and the third is cut to that screen. In the last, both positions become 0
    // and both sizes end at the minimum.
    const Case cases[] = {
        {L"50", L"60", L"100", L"100", {50, 60, 450, 560}},  // below the minimum size
        {L"-300", L"-200", L"500", L"520", {screen.left, screen.top, screen.left + 500, screen.top + 520}},
        {L"0", L"0", L"99999", L"99999", screen},
        // Partly off the screen: moved back onto it.
        {L"1000000", L"0", L"600", L"600", fallback},  // on no monitor
        // Texts that hold no number that fits read as 0.
        {L"99999999999", L"x", L"-5", L"", {0, 0, 400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.x) + L"," + c.y + L"," + c.width + L"," + c.height));
        WriteSetting(L"PositionX", c.x);
        WriteSetting(L"PositionY", c.y);
        WriteSetting(L"Width", c.width);
        WriteSetting(L"Height", c.height);
        const RECT at = WindowRect(Open());
        EXPECT_EQ(c.expected.left, at.left);
        EXPECT_EQ(c.expected.top, at.top);
        EXPECT_EQ(Width(c.expected), Width(at));
        EXPECT_EQ(Height(c.expected), Height(at));
        Close();
        // Closing has just written the settings again, so the deletion comes after it and the next
        // case finds only its own four values.
        DeleteFileW(SettingsPath().c_str());
    }
    // The lower limit is 157: both -40 and a text without a number end there, while 260 is in
    // range and stays.
    const std::pair<const wchar_t*, int> splitterCases[] = {{L"-40", 157}, {L"abc", 157}, {L"260", 260}};
    for (const auto& [text, position] : splitterCases) {
        WriteSetting(L"VertSplitterPos", text);
        EXPECT_EQ(position, Open().verticalSplitterPos()) << testing::PrintToString(std::wstring(text));
        Close();
    }
    WriteSetting(L"VertSplitterPos", L"99999");
    CHistoryWindow& wide = Open();
    RECT client;
    GetClientRect(wide, &client);
    // The same 157 pixels stay free on the right, so in a client area 700 wide the splitter stands
    // at 543 at most.
    EXPECT_LE(wide.verticalSplitterPos(), client.right - 157);
    Close();
    // The value 1 stands for the search bar and 2 for the filter bar; 3 names neither, so the pane
    // stays closed.
    WriteSetting(L"StateBottomPane", L"3");
    CHistoryWindow& none = Open();
    EXPECT_FALSE(IsWindowVisible(none.findBar()));
    EXPECT_FALSE(IsWindowVisible(none.filterBar()));
}

TEST_F(HistoryWindowTest, PaneSharesFromTheFileStayWithinTheWhole)
{
    // Finite values are cut to the range 0 to 1, so 5 gives 1 and -2 gives 0. Infinity, and 1e999,
    // which is too large for a double, give 0 like nan; they are not cut to 1.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"5", 1.0}, {L"-2", 0.0}, {L"nan", 0.0}, {L"inf", 0.0}, {L"1e999", 0.0}, {L"0.25", 0.25}};
    for (const auto& [text, ratio] : cases) {
        MakeApplicationSettingsFile()->WriteString(L"NestedWindowParam", L"TopPartSize", text);
        EXPECT_DOUBLE_EQ(ratio, Open().navigation().UsersPane().Ratio()) << testing::PrintToString(std::wstring(text));
        Close();
    }
}

// Checks the limit on a window that is already open; sizes read from the file are a case of their
// own in the settings test.
TEST_F(HistoryWindowTest, TheWindowIsNeverSmallerThanFourHundredByFiveHundred)
{
    CHistoryWindow& window = Open();
    window.SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(400, Width(WindowRect(window)));
    EXPECT_EQ(500, Height(WindowRect(window)));
}

TEST_F(HistoryWindowTest, SearchAndFilterShareTheBottomPaneAndNavigationHidesThePanel)
{
    CHistoryWindow& window = Open();
    Command(ID_FILTER);
    EXPECT_TRUE(IsWindowVisible(window.filterBar()));
    const RECT filter = WindowRect(window.filterBar());
    EXPECT_EQ(25, Height(filter));
    // The gap between grid and bar is one sizing border high: with a border of 4 and a grid that
    // ends at 500, the bar starts at 504.
    EXPECT_EQ(WindowRect(window.grid()).bottom + GetSystemMetrics(SM_CYSIZEFRAME), filter.top);

    Command(ID_SEARCH);  // replaces the filter bar
    EXPECT_TRUE(IsWindowVisible(window.findBar()));
    EXPECT_FALSE(IsWindowVisible(window.filterBar()));
    EXPECT_TRUE(Checked(window.leftToolBar(), ID_SEARCH));
    EXPECT_FALSE(Checked(window.leftToolBar(), ID_FILTER));
    EXPECT_EQ(GetDlgItem(window.findBar(), IDC_BAR_TEXT), GetFocus());
    KeepScreenshot(L"HistoryWindowFindBar");

    Command(ID_SEARCH);  // closes the pane
    EXPECT_FALSE(IsWindowVisible(window.findBar()));
    EXPECT_FALSE(Checked(window.leftToolBar(), ID_SEARCH));

    Command(ID_NAVIGATION);
    EXPECT_FALSE(IsWindowVisible(window.navigationPanel()));
    EXPECT_FALSE(Checked(window.leftToolBar(), ID_NAVIGATION));
    Command(ID_NAVIGATION);
    EXPECT_TRUE(IsWindowVisible(window.navigationPanel()));
    EXPECT_TRUE(Checked(window.leftToolBar(), ID_NAVIGATION));
}

TEST_F(HistoryWindowTest, TabCyclesThePanesThatShowInTheirOrder)
{
    CHistoryWindow& window = Open();
    Command(ID_SEARCH);
    // Gives the place in the cycle of the pane that has the focus. A focus anywhere else gives -1,
    // which no expected list contains.
    auto focusedOrder = [&] {
        CNestedWindow& panel = window.navigation();
        const std::pair<HWND, int> panes[] = {
            {panel.UsersTree(), 0}, {panel.DatesTree(), 1}, {panel.BookmarksTree(), 2}, {window.grid(), 3},
            {GetDlgItem(window.findBar(), IDC_BAR_TEXT), 5}, {window.leftToolBar(), 6}, {window.rightToolBar(), 7},
        };
        for (const auto& [pane, order] : panes)
            if (pane == GetFocus())
                return order;
        return -1;
    };
    // The cycle starts after the contacts tree whatever has the focus; the
    // filter bar (4) is hidden.
    std::vector<int> orders;
    // Seven panes show, so the eighth press has to wrap round and repeat the 1 of the first.
    for (int i = 0; i < 8; ++i) {
        PressKey(window, WM_KEYDOWN, VK_TAB);
        orders.push_back(focusedOrder());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5, 6, 7, 0, 1}), orders);

    // Hidden with the navigation panel, its trees are skipped.
    Command(ID_NAVIGATION);
    // The last press left the cycle at 1. Next comes 2, which is hidden now, so the new list
    // begins with the grid at 3.
    orders.clear();
    for (int i = 0; i < 4; ++i) {
        PressKey(window, WM_KEYDOWN, VK_TAB);
        orders.push_back(focusedOrder());
    }
    EXPECT_EQ((std::vector<int>{3, 5, 6, 7}), orders);
}

TEST_F(HistoryWindowTest, AcceleratorsRunTheirCommands)
{
    CHistoryWindow& window = Open();
    PressKey(window, WM_KEYDOWN, 'N', 0, true);
    EXPECT_FALSE(IsWindowVisible(window.navigationPanel()));
    PressKey(window, WM_KEYDOWN, 'F', 0, true);
    EXPECT_TRUE(IsWindowVisible(window.filterBar()));
    PressKey(window, WM_KEYDOWN, 'S', 0, true);
    EXPECT_TRUE(IsWindowVisible(window.findBar()));

    std::wstring box;
    {
        // Takes the box's texts and answers it in code, so F1 leaves nothing open that waits for a
        // click. The block ends the handler's life before the dialogs below.
        ScopedMessageBoxHandler answer([&](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
            box = caption + L"|" + text;
            EXPECT_EQ(window.m_hWnd, owner);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), type & MB_ICONMASK);
            return IDOK;
        });
        PressKey(window, WM_KEYDOWN, VK_F1);
    }
    EXPECT_EQ(L"Convolog|Help file \"" + ProgramFolder() + L"ConvologUserManual.chm\" is not found.", box);

    // On a US keyboard "?" is Shift and "/", so accepting both characters makes the shortcut work
    // with and without Shift.
    for (const wchar_t key : {L'?', L'/'}) {
        std::wstring caption;
        ModalAnswer about([&](HWND dialog) {
            wchar_t text[64] = L"";
            GetWindowTextW(dialog, text, 64);
            caption = text;
            // Posted, so the dialog ends from its own message loop after this step has returned,
            // and not in the middle of it.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        // The value 0x20000000 sets bit 29, which Windows sets in a WM_SYSCHAR typed with Alt held
        // down.
        PressKey(window, WM_SYSCHAR, key, 0x20000000);
        EXPECT_EQ(L"About Convolog", caption);
    }

    // Only the window is destroyed; the C++ object stays in mWindow, so IsWindow can still be
    // asked. The search bar was open, which is why 1 is saved.
    PressKey(window, WM_KEYDOWN, 'Q', 0, true);
    EXPECT_FALSE(window.IsWindow());
    EXPECT_EQ(L"1", Setting(L"StateBottomPane"));
}

// The Options command runs the settings dialog on a copy of the text styles:
// "OK" saves the copy and the window reads its styles again, "Cancel" drops it.
TEST_F(HistoryWindowTest, OptionsDialogChangesTheWindowsStylesOnlyOnOk)
{
    std::wstring folder = SettingsPath();
    folder.resize(folder.rfind(L'\\') + 1);
    SetDBPath(folder + L"history.db");  // the page's folder holds the database already: nothing moves
    CHistoryWindow& window = Open();
    const COLORREF before = window.textStyles()[IncomingMessage].background;
    const COLORREF chosen = RGB(200, 10, 10);
    for (int ending : { IDCANCEL, IDOK }) {
        ModalAnswer answer([&](HWND dialog) {
            HWND page = nullptr;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (GetDlgItem(child, IDC_STYLE_LIST))
                    page = child;
            ASSERT_NE(page, nullptr);
            HWND list = GetDlgItem(page, IDC_STYLE_LIST);
            SendMessageW(list, LB_SETCURSEL, IncomingMessage, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_STYLE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            ColorButtonNotification record = {};
            record.hdr.hwndFrom = GetDlgItem(page, IDC_BACKGROUND_COLOR);
            record.hdr.idFrom = IDC_BACKGROUND_COLOR;
            record.hdr.code = kColorChanged;
            record.colorValid = TRUE;
            record.color = chosen;
            SendMessageW(page, WM_NOTIFY, IDC_BACKGROUND_COLOR, reinterpret_cast<LPARAM>(&record));
            KeepWindowScreenshot(dialog, L"HistoryWindow.Options");
            PostMessageW(dialog, WM_COMMAND, ending, 0);
        });
        Command(ID_OPTIONS);
        EXPECT_TRUE(answer.seen());
        EXPECT_FALSE(Checked(window.rightToolBar(), ID_OPTIONS));
        EXPECT_EQ(window.textStyles()[IncomingMessage].background, ending == IDOK ? chosen : before);
        EXPECT_EQ(window.textStyles()[IncomingTimestamp].background, ending == IDOK ? chosen : before)
            << "the incoming side follows its message style";
    }
}
