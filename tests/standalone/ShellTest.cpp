// The notification-area shell and its listener as the standalone mode runs
// them, on this thread, against the simulated client and the real store.
#include "plugin/ConvologCore.h"
#include "settings/FirstTimeRun.h"
#include "settings/IniFile.h"
#include "skype/EventsHandler.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "tray/CoolContextMenu.h"
#include "tray/MenuColors.h"
#include "tray/RecentContacts.h"
#include "tray/SkypeEventHandler.h"
#include "tray/SysTrayIcon.h"
#include "tray/TrayAttachState.h"
#include "util/MessageBoxes.h"

#include "BrowserMakers.h"
#include "ModalAnswer.h"
#include "PostedInput.h"
#include "Screenshot.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <comdef.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Converts to the system's ANSI code page. The buffer belongs to the temporary _bstr_t, and the
// returned string copies it before the temporary is gone.
std::string Narrow(const std::wstring& text)
{
    return static_cast<const char*>(_bstr_t(text.c_str()));
}

// The items of a menu, submenus in brackets: "Me", "-", "Open", "Recent[Today[Alice]]".
std::vector<std::string> MenuItems(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = L"";
        GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        // A separator has no text and becomes "-", as does any other item without text.
        std::string item = text[0] ? Narrow(text) : "-";
        if (HMENU submenu = GetSubMenu(menu, i)) {
            std::string inner;
            // Calls itself for the submenu, so menus of any depth come out as one string, the
            // items of a level joined by commas.
            for (const std::string& sub : MenuItems(submenu))
                inner += (inner.empty() ? "" : ",") + sub;
            item += "[" + inner + "]";
        }
        items.push_back(item);
    }
    return items;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the user's profile at this test's folder, without the backslash at the end of its
        // path, so that settings and history start out empty.
        SetEnvironmentVariableW(L"USERPROFILE", mProfile.path().substr(0, mProfile.path().size() - 1).c_str());
        IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
        StartSimulatedClient();
        SkypeDriver_AddContact(L"alice", L"Alice Smith", L"Alice");
        SkypeDriver_AddContact(L"bob", L"Bob Brown", L"Bob");
        SkypeDriver_AddContact(L"carol", L"Carol White", L"carol");
    }
    void TearDown() override
    {
        {
            // State 1 is the one the tests see while Skype is not attached. The inner block ends
            // the lock before the shell and the listener are destroyed.
            CriticalSectionLock lock(TrayAttachLock());
            if (mShell)
                mShell->SetAttachState(L"", 1);
        }
        // The listener was given a plain pointer to the shell, so it has to go first.
        mListener.reset();
        mShell.reset();
        UnLoadConvologStore();
        StopSimulatedClient();
    }

    // The shell and its listener as StartPlugin makes them.
    void StartShell(SysTrayIcon::AttachCallback attempt = AttachToSkype)
    {
        mShell = std::make_unique<SysTrayIcon>(BrowserMakers());
        mShell->setAttachCallback(attempt);
        mListener = std::make_unique<SkypeEventHandler>(mShell.get());
        Pump();
    }
    void Pump() { ASSERT_TRUE(SkypeDriver_WaitForEvents(5000)); }
    std::wstring Tip() const { return mShell->notifyIcon().szTip; }

    // A message stored as recorded live, `daysAgo` days back.
    void Heard(const wchar_t* handle, const wchar_t* name, int daysAgo, long id)
    {
        SYSTEMTIME now;
        GetLocalTime(&now);
        DATE today = 0;
        SystemTimeToVariantTime(&now, &today);
        MessageRecord record = MessageIn(std::wstring(L"#me/$") + handle, {{L"me", L"Me"}, {handle, name}}, handle,
                                         L"hello", today - daysAgo, MessageTypeMessage, id);
        record.senderDisplayName = name;
        DBInsertMessage(&record);
        DBUpdateAllUsersLastMessageTime();
    }

    TempFolder mProfile;
    std::unique_ptr<SysTrayIcon> mShell;
    std::unique_ptr<SkypeEventHandler> mListener;
};

int g_attempts = 0;
int g_attemptResult = 1;
ULONGLONG g_lastAttemptAt = 0, g_attemptInterval = 0;
int CountedAttempt()
{
    ++g_attempts;
    const ULONGLONG now = GetTickCount64();
    g_attemptInterval = now - g_lastAttemptAt;
    g_lastAttemptAt = now;
    return g_attemptResult;
}

// Runs this thread's messages until another attempt is made; gives the time
// since the one before.
ULONGLONG WaitForAnotherAttempt()
{
    const int attempts = g_attempts;
    WaitPumping([attempts] { return g_attempts > attempts; }, 10000);
    return g_attemptInterval;
}
// How much earlier than asked a timer may come.
constexpr ULONGLONG kTimerSlack = 50;

}  // namespace

TEST(NotifyIconTest, RecordSizeIsThatOfTheBalloonLayoutOnThisPlatform)
{
    // The record ends just before guidItem, so it still includes the balloon's text and flags. The
    // offset depends on the size of handles, which is why it differs between 32-bit and 64-bit
    // builds.
    EXPECT_EQ(offsetof(NOTIFYICONDATAW, guidItem), kNotifyIconDataSize);
    EXPECT_GT(offsetof(NOTIFYICONDATAW, guidItem), offsetof(NOTIFYICONDATAW, dwInfoFlags));
#ifdef _WIN64
    EXPECT_NE(936u, kNotifyIconDataSize) << "936 is the 32-bit layout";
#endif
}

TEST(RecentContactsTest, DaysFallIntoTheirBucketsSortedByNameIgnoringCase)
{
    struct Case {
        int days, bucket;
    };
    // The cases stand on both sides of each limit: 0 is bucket 1, 1 is bucket 2, 2 to 7 bucket 3,
    // 8 to 30 bucket 4 and 31 to 365 bucket 5. Bucket 0 means too old or in the future.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{7, 3}, Case{8, 4}, Case{30, 4}, Case{31, 5}, Case{365, 5},
                   Case{366, 0}, Case{-1, 0}})
        EXPECT_EQ(c.bucket, RecentBucketOfDays(c.days)) << c.days;

    // The keys are days. Day 0 fills bucket 1, days 3 and 5 meet in bucket 3 and have to be sorted
    // together, and day 400 falls into no bucket and is dropped.
    RecentUsersMap byDays = {{0, {{L"b", L"bob", 2}, {L"a", L"Alice", 1}}},
                             {3, {{L"z", L"zed", 5}}},
                             {5, {{L"B", L"Bob", 3}, {L"y", L"amy", 4}}},
                             {400, {{L"old", L"Old", 6}}}};
    RecentBuckets buckets = BucketRecentUsers(byDays);
    ASSERT_EQ((std::vector<int>{1, 3}), (std::vector<int>{buckets.begin()->first, std::next(buckets.begin())->first}));
    std::vector<std::wstring> third;
    for (const UserInfo& user : buckets[3])
        third.push_back(user.displayName);
    // A comparison by character codes would put "Bob" before "amy", as capitals come before small
    // letters.
    EXPECT_EQ((std::vector<std::wstring>{L"amy", L"Bob", L"zed"}), third);
    EXPECT_EQ(L"Alice", buckets[1].front().displayName);
}

TEST_F(ShellTest, AttachedReportCreatesThePluginObjectAndNotAvailableDeletesIt)
{
    SkypeDriver_Start();
    StartShell();
    ASSERT_NE(nullptr, g_plugin);
    EXPECT_NE(nullptr, g_plugin->handler());
    EXPECT_EQ(0, mShell->attachState());
    EXPECT_EQ(L"Convolog(Me)", Tip());
    EXPECT_EQ(UM_TRAY_NOTIFY, mShell->notifyIcon().uCallbackMessage);

    SkypeDriver_Stop();
    Pump();
    EXPECT_EQ(nullptr, g_plugin);
    EXPECT_EQ(1, mShell->attachState());

    SkypeDriver_Start();  // available again: an attempt at once
    // The first wait takes the report that Skype is available, which sets off an attempt; the
    // second takes the report of that attempt's success.
    Pump();
    Pump();
    EXPECT_NE(nullptr, g_plugin);
    EXPECT_EQ(0, mShell->attachState());
}

TEST_F(ShellTest, TipIsCutToItsFieldAndTheWindowIsAHiddenTopLevelWindow)
{
    mShell = std::make_unique<SysTrayIcon>(HistoryBrowserMakers{});
    EXPECT_EQ(mShell->m_hWnd, FindWindowW(nullptr, L"ConvologTrayWindow"));
    EXPECT_FALSE(mShell->IsWindowVisible());
    EXPECT_EQ(nullptr, GetParent(mShell->m_hWnd));
    mShell->SetAttachState(std::wstring(200, L'x'), 1);
    EXPECT_EQ(127u, Tip().size());
    EXPECT_EQ(L"Convolog(xxx", Tip().substr(0, 12));
}

TEST_F(ShellTest, RefusedReportDisconnectsForGood)
{
    // Set before Skype becomes available, so that the very first attempt is refused. The policy is
    // then changed to accept, and the stop and start that follow would attach a listener that was
    // still connected.
    SkypeDriver_SetAttachPolicy(SkypeDriverRefuse);
    SkypeDriver_Start();
    StartShell();
    EXPECT_FALSE(mListener->IsConnected());
    SkypeDriver_SetAttachPolicy(SkypeDriverAccept);
    SkypeDriver_Stop();
    SkypeDriver_Start();
    Pump();
    EXPECT_EQ(nullptr, g_plugin);
    EXPECT_EQ(1, mShell->attachState());
}

TEST_F(ShellTest, AttemptsRepeatEvery2000MsUntilOneGivesAttachedOrRefused)
{
    g_attempts = 0;
    g_attemptResult = 1;
    StartShell(CountedAttempt);
    EXPECT_EQ(1, g_attempts) << "the first attempt is made at once";
    EXPECT_GE(WaitForAnotherAttempt() + kTimerSlack, kAttachIntervalMs);
    EXPECT_EQ(2, g_attempts);
    g_attemptResult = 2;
    EXPECT_GE(WaitForAnotherAttempt() + kTimerSlack, kAttachIntervalMs);
    EXPECT_EQ(3, g_attempts);
    EXPECT_FALSE(KillTimer(*mShell, kAttachTimer)) << "a refusal stops the timer";
    EXPECT_EQ(3, g_attempts);
}

TEST(TrayAttachStateTest, OnlyAnAcceptanceOrARefusalEndsTheAttempts)
{
    struct Case {
        long status;
        bool ends;
    };
    // A pending authorization goes on with the attempts, because the user has not answered yet.
    // The -1 stands for a value outside the listed statuses and must not end them either.
    for (Case c : {Case{-1, false}, Case{skypeAttachSuccess, true}, Case{skypeAttachPendingAuthorization, false},
                   Case{skypeAttachRefused, true}, Case{skypeAttachNotAvailable, false},
                   Case{skypeAttachAvailable, false}})
        EXPECT_EQ(c.ends, EndsAttachAttempts(c.status)) << c.status;
}

TEST_F(ShellTest, ReportDuringThePluginObjectsSetUpIsHandledAfterIt)
{
    // The database cannot be created, so the set-up shows a box; Skype stops meanwhile.
    SkypeDriver_Start();
    std::wstring folder = mProfile.path() + L"Application Data\\Skype\\me\\Convolog\\";
    CreateDirectoryW((mProfile.path() + L"Application Data").c_str(), nullptr);
    CreateDirectoryW((mProfile.path() + L"Application Data\\Skype").c_str(), nullptr);
    CreateDirectoryW((mProfile.path() + L"Application Data\\Skype\\me").c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    // The settings files are written before the shell starts, because the plugin object reads the
    // path of the database while it is set up.
    WritePrivateProfileStringW(L"HistoryApplication", L"SettingsPath", folder.c_str(), (folder + L"PluginSettings.ini").c_str());
    WritePrivateProfileStringW(L"DB", L"Path", L"Z:\\no\\such\\folder\\history.db",
                               (folder + L"HistoryApplicationSettings.ini").c_str());
    std::vector<bool> pluginExisted;
    // Runs inside the set-up, while the box would be open. It stops Skype and lets events through,
    // as a real box's message loop would, then notes whether the plugin object is still there.
    // Deleting it at this point would pull it away from under its own set-up.
    ScopedMessageBoxHandler answer([&](HWND, const std::wstring&, const std::wstring&, UINT) {
        SkypeDriver_Stop();
        SkypeDriver_WaitForEvents(2000);
        pluginExisted.push_back(g_plugin != nullptr);
        return IDOK;
    });
    StartShell();
    // Gives the report that was put off a chance to be handled, now that the set-up is over.
    Pump();
    ASSERT_FALSE(pluginExisted.empty());
    // The first box is the one that counts: a later one would find Skype stopped already.
    EXPECT_TRUE(pluginExisted.front()) << "the report of Skype's stop did not reach into the set-up";
    EXPECT_EQ(nullptr, g_plugin) << "it was handled afterwards";
    EXPECT_EQ(1, mShell->attachState());
}

TEST_F(ShellTest, MenuListsTheUserOpenRecentContactsByAgeAndExit)
{
    SkypeDriver_Start();
    StartShell();
    PopupMenuTemplate menu;
    HMENU fresh = menu.Build(L"Me");
    ASSERT_NE(nullptr, fresh);
    // The menu loaded from the template is a frame, and the popup that is shown is its first
    // submenu.
    EXPECT_EQ((std::vector<std::string>{"Me", "-", "Open", "-", "Exit"}), MenuItems(GetSubMenu(fresh, 0)))
        << "no Recent item while nobody was heard from";
    DestroyMenu(fresh);

    Heard(L"bob", L"Bob", 0, 1);
    Heard(L"alice", L"Alice", 0, 2);
    Heard(L"carol", L"carol", 5, 3);
    // The user's own message must not show: "me" was heard 5 days ago like carol, yet the expected
    // menu lists only carol in that group.
    Heard(L"me", L"Me", 5, 4);
    HMENU loaded = menu.Build(L"Me");
    HMENU shown = GetSubMenu(loaded, 0);
    EXPECT_EQ((std::vector<std::string>{"Me", "-", "Open",
                                        "Recent[Today[Alice,Bob],Less than 1 week ago[carol]]", "-", "Exit"}),
              MenuItems(shown));
    // The flag makes the search count disabled items too; otherwise a disabled default item would
    // be passed over.
    EXPECT_EQ(UINT(ID_TRAY_USER_NAME), GetMenuDefaultItem(shown, FALSE, GMDI_USEDISABLED));
    HMENU today = GetSubMenu(GetSubMenu(shown, 3), 0);
    // The ids are read while the menu exists. ContactOfCommand still answers after DestroyMenu, so
    // the link from id to contact is kept in the template object and not in the menu.
    const int aliceId = GetMenuItemID(today, 0);
    const int bobId = GetMenuItemID(today, 1);
    DestroyMenu(loaded);
    EXPECT_EQ(L"alice", menu.ContactOfCommand(aliceId));
    EXPECT_EQ(L"bob", menu.ContactOfCommand(bobId));
    for (int id : {aliceId, bobId}) {
        EXPECT_GE(id, kFirstContactCommand);
        EXPECT_LE(id, kLastContactCommand);
    }

    // Does what a click on Bob's item does, and the history is asked for with that one contact.
    menu.OnCommand(MAKEWPARAM(bobId, 0));
    EXPECT_EQ(std::vector<std::wstring>{L"bob"}, g_plugin->handler()->threadParams().names);
}

TEST_F(ShellTest, RightClickShowsTheMenuWhoseExitEndsTheLoopAndOpenOpensAllContacts)
{
    SkypeDriver_Start();
    StartShell();
    Heard(L"alice", L"Alice", 0, 1);
    std::vector<std::string> shownItems;
    ModalAnswer answer(
        [&](HWND menu) {
            // Wine puts what the menu painted on the screen while its thread waits.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_SENDMESSAGE);
            SaveWindowScreenshot(GetDesktopWindow(), ScreenshotPath(L"TrayMenu"));
            shownItems = MenuItems(ModalAnswer::MenuOf(menu));
            PostKeyDowns(menu, {VK_ESCAPE});
        },
        ModalWindow::Menu());
    mShell->SendMessageW(UM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    EXPECT_EQ((std::vector<std::string>{"Me", "-", "Open", "Recent[Today[Alice]]", "-", "Exit"}), shownItems);

    mShell->SendMessageW(WM_COMMAND, ID_TRAY_OPEN, 0);
    EXPECT_TRUE(g_plugin->handler()->threadParams().names.empty());
    mShell->SendMessageW(WM_COMMAND, ID_TRAY_EXIT, 0);
    MSG quit = {};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    mShell->SendMessageW(WM_CLOSE, 0, 0);
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_CLOSE ends the loop like Exit";
}

TEST_F(ShellTest, OpenWindowMessageOpensTheHistoryWhileAttachedAndAsksToLogOnOtherwise)
{
    std::vector<std::wstring> shown;
    ScopedMessageBoxHandler answer([&](HWND, const std::wstring& text, const std::wstring& caption, UINT) {
        shown.push_back(caption + L": " + text);
        return IDOK;
    });
    StartShell();
    mShell->SendMessageW(OpenWindowMessage(), 0, 0);
    mShell->SendMessageW(UM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN);  // a left click on the icon
    // The two ways in give different boxes: the window message asks for a logon under the
    // program's caption, and the left click reports the missing attachment with an empty caption.
    EXPECT_EQ((std::vector<std::wstring>{L"Convolog: Please, logon to Skype in order to start using the Convolog.",
                                         L": Skype is not attached"}),
              shown);
    shown.clear();
    SkypeDriver_Start();
    Pump();
    Pump();
    ASSERT_NE(nullptr, g_plugin);
    mShell->SendMessageW(OpenWindowMessage(), 0, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(L"me", g_plugin->handler()->threadParams().ownHandle);
}

TEST(MenuColorsTest, HlsConversionsAndTransformsFollowTheModel)
{
    struct Case {
        COLORREF color;
        HLSColor hls;
    };
    // Pure red reaches 360 degrees, which is not above 360: its hue is 255, not 0.
    for (Case c : {Case{RGB(255, 0, 0), 255u << 16 | 127u << 8 | 255}, Case{RGB(128, 128, 128), 128u << 8},
                   Case{RGB(0, 0, 255), 255u << 16 | 127u << 8 | 170}})
        EXPECT_EQ(c.hls, RGBtoHLS(c.color)) << std::hex << c.color;
    EXPECT_EQ(RGB(128, 128, 128), HLStoRGB(128u << 8));
    // The lightness moves by a share of the way left: 128 + 127 * 50 / 100 is 191 after the cut.
    // Downwards the way left is 128, and half of it leaves 64.
    EXPECT_EQ(RGB(191, 191, 191), HLSTransform(RGB(128, 128, 128), 50, 0)) << "half way to white";
    EXPECT_EQ(RGB(64, 64, 64), HLSTransform(RGB(128, 128, 128), -50, 0)) << "half way to black";
    const COLORREF grey = HLSTransform(RGB(200, 100, 50), 0, -100);
    EXPECT_TRUE(GetRValue(grey) == GetGValue(grey) && GetGValue(grey) == GetBValue(grey)) << "no colour left";
    EXPECT_EQ(HLSTransform(RGB(200, 100, 50), 0, 0), HLSTransform(RGB(200, 100, 50), 0, 40))
        << "a positive saturation percentage changes nothing";
}

TEST_F(ShellTest, PopupItemsAreOwnerDrawnWhileTheMenuIsOpenAndGetTheirTextsBack)
{
    SkypeDriver_Start();
    StartShell();
    Heard(L"alice", L"Alice", 0, 1);
    PopupMenuTemplate menu;
    HMENU loaded = menu.Build(L"Me");
    HMENU shown = GetSubMenu(loaded, 0);
    // Sent by hand, so the items change as they would for an opening menu while no menu loop
    // blocks the test.
    mShell->SendMessageW(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(shown), 0);
    std::vector<std::wstring> texts;
    std::vector<int> images;
    for (int position = 0; position < GetMenuItemCount(shown); ++position) {
        MENUITEMINFOW item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_TYPE | MIIM_DATA | MIIM_STATE;
        GetMenuItemInfoW(shown, position, TRUE, &item);
        ASSERT_TRUE(item.fType & MFT_OWNERDRAW) << position;
        // The item's data is a pointer, read here while the shell still tracks the menu; the test
        // does not use it after the closing message.
        const auto* data = reinterpret_cast<const MenuItemData*>(item.dwItemData);
        ASSERT_NE(nullptr, data);
        texts.push_back(data->text);
        images.push_back(data->image);
        if (position == 0) {
            EXPECT_TRUE(data->state & MFS_DEFAULT) << "the user's name is drawn bold";
        }
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Me", L"", L"Open", L"Recent", L"", L"Exit"}), texts);
    EXPECT_EQ((std::vector<int>{-1, -1, -1, 1, -1, -1}), images);
    EXPECT_EQ(1u, mShell->trackedMenuCount());
    MENUITEMINFOW separator = {};
    separator.cbSize = sizeof(separator);
    separator.fMask = MIIM_DATA;
    GetMenuItemInfoW(shown, 1, TRUE, &separator);
    // Just the control type and the item's data are filled in, so the shell has to find the item
    // through the data and not through its id.
    MEASUREITEMSTRUCT measured = {ODT_MENU, 0, 0, 0, 0, separator.dwItemData};
    mShell->SendMessageW(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measured));
    EXPECT_EQ(UINT(GetSystemMetrics(SM_CYMENU) / 2), measured.itemHeight) << "a separator is half a menu line";

    // Flags of 0xFFFF with no menu handle are the way Windows says that a menu has closed. The
    // shell then gives the items back their texts and stops tracking the menu.
    mShell->SendMessageW(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(0u, mShell->trackedMenuCount());
    EXPECT_EQ((std::vector<std::string>{"Me", "-", "Open", "Recent[Today[Alice]]", "-", "Exit"}), MenuItems(shown));
    MENUITEMINFOW open = {};
    open.cbSize = sizeof(open);
    open.fMask = MIIM_TYPE;
    GetMenuItemInfoW(shown, 2, TRUE, &open);
    EXPECT_FALSE(open.fType & MFT_OWNERDRAW);
    DestroyMenu(loaded);

    const std::wstring longName(150, L'n');
    Heard(L"long", longName.c_str(), 0, 2);
    loaded = menu.Build(L"Me");
    HMENU today = GetSubMenu(GetSubMenu(GetSubMenu(loaded, 0), 3), 0);
    mShell->SendMessageW(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(today), 0);
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_DATA;
    // Position 1 is the long name, as "Alice" sorts before it. Of its 150 characters the drawn
    // text keeps 99.
    GetMenuItemInfoW(today, 1, TRUE, &item);
    ASSERT_NE(0u, item.dwItemData);
    EXPECT_EQ(99u, reinterpret_cast<const MenuItemData*>(item.dwItemData)->text.size()) << "a long text is cut";
    // The closing message comes before DestroyMenu, so the shell restores the items while the menu
    // still exists.
    mShell->SendMessageW(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    DestroyMenu(loaded);
}

TEST_F(ShellTest, FirstRunShowsTheBalloonOnEachAttachmentUntilTheMarkIsStored)
{
    SkypeDriver_Start();
    StartShell();
    EXPECT_EQ(std::wstring(L"Convolog is started.\nFind Convolog icon in system tray to open the application."),
              mShell->notifyIcon().szInfo);
    EXPECT_EQ(DWORD(NIIF_INFO), mShell->notifyIcon().dwInfoFlags);
    EXPECT_EQ(kNotifyIconDataSize, mShell->notifyIcon().cbSize);

    // A second attachment in the same run: the balloon has to come again, because showing it does
    // not store the mark.
    SkypeDriver_Stop();
    Pump();
    SkypeDriver_Start();
    Pump();
    Pump();
    EXPECT_EQ(DWORD(NIIF_INFO), mShell->notifyIcon().dwInfoFlags) << "the shell only compares the mark";

    // The order matters: this call answers true and stores the mark, so the next one, which only
    // asks, answers false. From then on an attachment must leave the balloon's text and flags
    // empty.
    EXPECT_TRUE(IsFirstTimeRun(true)) << "as the history window stores it";
    EXPECT_FALSE(IsFirstTimeRun(false));
    SkypeDriver_Stop();
    Pump();
    SkypeDriver_Start();
    Pump();
    Pump();
    EXPECT_EQ(std::wstring(), mShell->notifyIcon().szInfo);
    EXPECT_EQ(DWORD(0), mShell->notifyIcon().dwInfoFlags);
}
