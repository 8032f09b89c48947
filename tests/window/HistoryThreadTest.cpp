/*
 * Tests the thread that owns the history window: which names it shows, how messages and close
 * requests reach its window, and when it offers an import. The link tests play both sides on one
 * thread and read that thread's queue directly. The thread tests run the real routine over a real
 * store and watch it from outside, by polling for its windows and by reading the log. The link and
 * g_historyWindow are shared by the whole process, so a test has to withdraw the link or close the
 * thread before the next one starts.
 */
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"
#include "window/HistoryWindowLink.h"
#include "window/HistoryWindowThread.h"

#include "settings/FirstTimeRun.h"
#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "skype/HistoryThreadParams.h"
#include "storebinding/DBEvents.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "util/LogFiles.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"
#include "util/ScopedHandle.h"

#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// #32770 is the system's window class for dialogs, so the caption is what tells one dialog from
// another.
HWND FindDialog(const wchar_t* caption) { return FindProcessWindow(L"#32770", caption); }
HWND FindFrame() { return FindProcessWindow(L"ConvologHistoryWindow"); }

// The count is atomic so that the test may read it while another thread raises the event.
struct LoadCounter {
    void OnDBLoaded() { ++count; }
    std::atomic<int> count{0};
};

TEST(NamesToShow, TheOwnHandleIsLeftOutOnlyAmongOthersAndNoRequestMeansEveryContact)
{
    struct Case {
        std::vector<std::wstring> requested;
        std::vector<std::wstring> expected;
        bool showRecent;
    };
    const std::vector<std::wstring> all = {L"me", L"alice", L"bob"};
    const Case cases[] = {
        {{L"alice", L"me"}, {L"alice"}, false},
        {{L"me"}, {L"me"}, false},
        {{L"bob", L"alice"}, {L"bob", L"alice"}, false},
        {{}, {L"alice", L"bob"}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a case passes only if NamesToShow
        // writes the flag itself.
        bool showRecent = !c.showRecent;
        EXPECT_EQ(c.expected, NamesToShow(c.requested, all, L"me", showRecent));
        EXPECT_EQ(c.showRecent, showRecent);
    }
    // With the own handle as the only contact, leaving it out would give an empty list, so it
    // stays. The flag is not checked here.
    bool showRecent = false;
    EXPECT_EQ((std::vector<std::wstring>{L"me"}), NamesToShow({}, {L"me"}, L"me", showRecent));
}

// A window of this thread standing in for the history window.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is not shown; it serves as a target whose posted messages land in this
        // thread's queue, where Waiting reads them without dispatching them.
        mWindow = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Names the thread that gets a close request for as long as no window is published.
        HistoryWindowLink::Begin(GetCurrentThreadId());
    }
    void TearDown() override
    {
        // Withdrawn while the window still exists, so the link does not keep the handle of a
        // destroyed one. The last call to Waiting empties the queue for the next test.
        HistoryWindowLink::Withdraw();
        DestroyWindow(mWindow);
        Waiting();
    }
    // The link's own messages waiting for the window: every other kind is taken too.
    std::vector<UINT> Waiting()
    {
        std::vector<UINT> messages;
        MSG msg;
        // The null window takes messages posted to the thread as well as those for its windows, so
        // a WM_QUIT is seen too. PM_REMOVE empties the queue, so the next call reports just what
        // came since.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_TIMER && msg.message != WM_PAINT)
                messages.push_back(msg.message);
        return messages;
    }
    static std::unique_ptr<RecordedMessage> Message(const wchar_t* body)
    {
        // Chat and members are the same each time; the body tells the messages apart and shows
        // their order.
        auto message = std::make_unique<RecordedMessage>();
        message->chatName = L"#alice/$bob;1";
        message->members = {L"alice", L"bob"};
        message->row.body = body;
        return message;
    }
    HWND mWindow = nullptr;
};

TEST_F(LinkTest, MessagesReachOnlyAPublishedWindowWithOneWakeUpForThoseWaiting)
{
    EXPECT_FALSE(HistoryWindowLink::PostNewMessage(Message(L"before")));
    ASSERT_TRUE(HistoryWindowLink::Publish(mWindow));
    EXPECT_TRUE(HistoryWindowLink::PostNewMessage(Message(L"one")));
    EXPECT_TRUE(HistoryWindowLink::PostNewMessage(Message(L"two")));
    // Two posts give one wake-up, so whoever handles it must take everything waiting with one
    // TakeNewMessages call, in the order of posting.
    EXPECT_EQ((std::vector<UINT>{UM_NEW_MESSAGES_WAITING}), Waiting());
    auto taken = HistoryWindowLink::TakeNewMessages();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ(L"one", taken[0]->row.body);
    EXPECT_EQ(L"two", taken[1]->row.body);
    EXPECT_EQ((std::vector<std::wstring>{L"alice", L"bob"}), taken[1]->members);

    // Withdrawn with a message waiting: it is dropped, and so is every later one.
    EXPECT_TRUE(HistoryWindowLink::PostNewMessage(Message(L"three")));
    HistoryWindowLink::Withdraw();
    EXPECT_TRUE(HistoryWindowLink::TakeNewMessages().empty());
    EXPECT_FALSE(HistoryWindowLink::PostNewMessage(Message(L"four")));
    EXPECT_FALSE(HistoryWindowLink::PostToWindow(UM_BRING_TO_FRONT));
}

TEST_F(LinkTest, ACloseRequestReachesTheWindowOrTheThreadBeforeThereIsOne)
{
    // SetUp has named the thread but published no window, so the request goes to the thread as
    // WM_QUIT. It is also remembered: the Publish that follows is refused, and a window made too
    // late does not stay open.
    HistoryWindowLink::RequestClose();
    EXPECT_EQ((std::vector<UINT>{WM_QUIT}), Waiting());
    EXPECT_TRUE(HistoryWindowLink::CloseRequested());
    EXPECT_FALSE(HistoryWindowLink::Publish(mWindow));

    // A new Begin clears the remembered request, so Publish succeeds again and the next request
    // goes to the window as WM_CLOSE.
    HistoryWindowLink::Begin(GetCurrentThreadId());
    ASSERT_TRUE(HistoryWindowLink::Publish(mWindow));
    HistoryWindowLink::RequestClose();
    EXPECT_EQ((std::vector<UINT>{WM_CLOSE}), Waiting());
}

// The real thread routine over a real store in a fresh folder.
class HistoryThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadStoreAt(mFolder.file(L"history.db"));
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // store.
        ASSERT_TRUE(IsStoreLoaded());
        // Hooked after the load above, so mLoads starts from 0 whatever that load raises.
        mEvents.HookDBLoaded(&mLoads);
        // A first run: no mark stored yet.
        MakeApplicationSettingsFile()->DeleteSection(SettingNames::ApplicationRun);
    }
    void TearDown() override
    {
        // The thread works on the store, so it has to end before the library is unloaded.
        mThread.Close();
        UnLoadConvologStore();
        mLogs.Close();
        SetLoggingOn(false);
    }
    std::unique_ptr<HistoryThreadParams> Params(std::vector<std::wstring> names = {})
    {
        // Names the same library and database that SetUp has bound, so the thread finds the chats
        // the test has stored.
        auto params = std::make_unique<HistoryThreadParams>();
        params->storeLibraryPath = ProgramFolder() + L"ConvologStore.dll";
        params->sqliteFolder = ProgramFolder();
        params->dbPath = mFolder.file(L"history.db");
        params->ownHandle = L"me";
        params->names = std::move(names);
        return params;
    }
    // One message is enough to make the database count as filled, which keeps the import question
    // away and lets the window open at once.
    static void StoreOneMessage() { StoreChat(L"alice", 1, 1, 45292.5); }
    static std::wstring QuestionText(HWND dialog)
    {
        wchar_t text[256] = L"";
        GetDlgItemTextW(dialog, 1046, text, 256);
        return text;
    }

    // What is printed from StartLog on, by every thread; line ends without their "\r".
    void StartLog() { mLogs.Open(mFolder.path()); }
    std::string Log() const
    {
        // Also used while logging goes on, when a test polls for a line that is still to come.
        std::string text = ReadWholeFile(mFolder.file(L"plugin.log"));
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
    std::string EndLog()
    {
        // Closed before reading, so the text is complete and a test can call StartLog again
        // afterwards.
        mLogs.Close();
        return Log();
    }

    // Declared first and so destroyed last: the database and the log lie in this folder.
    TempFolder mFolder;
    DBEvents mEvents;
    LoadCounter mLoads;
    HistoryWindowThread mThread;
    LogFiles mLogs;
};

// A history thread whose handle's exit code cannot be read: it is an event's.
class UnreadableThread : public HistoryWindowThread {
public:
    UnreadableThread() { Adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }
};

TEST_F(HistoryThreadTest, AnEmptyDatabaseOnAFirstRunIsOfferedTheImportOnceAndNoOpensTheWindow)
{
    mThread.Open(Params());
    HWND question = nullptr;
    // The dialog can be found by its caption before its text is set, so the wait asks for both.
    ASSERT_TRUE(WaitFor([&] { return (question = FindDialog(L"Convolog")) != nullptr && !QuestionText(question).empty(); }));
    EXPECT_EQ(L"Do you want to import existing history from Skype?", QuestionText(question));
    EXPECT_EQ(nullptr, FindFrame());
    EXPECT_EQ(nullptr, g_historyWindow.load());
    PostMessageW(question, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr && IsWindowVisible(FindFrame()); }));
    EXPECT_NE(nullptr, g_historyWindow.load());
    // Answering No runs no import, so no load is announced.
    EXPECT_EQ(0, mLoads.count);
    mThread.Close();
    EXPECT_FALSE(mThread.IsAlive());
    EXPECT_EQ(nullptr, FindFrame());
    EXPECT_EQ(nullptr, g_historyWindow.load());

    // The mark was stored: the next opening asks nothing.
    mThread.Open(Params());
    // The first opening showed no frame while the question was up. Once the frame is there, the
    // time for asking has passed, and the check below cannot come too early.
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr; }));
    EXPECT_EQ(nullptr, FindDialog(L"Convolog"));
}

TEST_F(HistoryThreadTest, YesRunsTheImportAndThenTellsTheStoreWasLoaded)
{
    // Answers every message box with OK, as no user is there to close it.
    ScopedMessageBoxHandler anyBox([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
    mThread.Open(Params());
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = FindDialog(L"Convolog")) != nullptr; }));
    PostMessageW(question, WM_COMMAND, IDOK, 0);
    // However the import ends (here it finds no Skype), the window follows it.
    ASSERT_TRUE(WaitFor(
        [] {
            // The condition also does work: each poll cancels the import dialog if it is open,
            // since the window does not come up before that dialog has closed.
            if (HWND import = FindDialog(L"Import history"))
                PostMessageW(import, WM_COMMAND, IDCANCEL, 0);
            return FindFrame() != nullptr;
        },
        15000));
    EXPECT_EQ(1, mLoads.count);
}

TEST_F(HistoryThreadTest, ADatabaseWithMessagesIsNotOfferedTheImport)
{
    StoreOneMessage();
    mThread.Open(Params());
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr; }));
    EXPECT_EQ(nullptr, FindDialog(L"Convolog"));
    EXPECT_FALSE(IsFirstTimeRun(false)) << "the mark is stored";
}

TEST_F(HistoryThreadTest, AStoreWithoutItsEmptinessExportIsNotOfferedTheImport)
{
    // The database is empty and this is a first run, so the question would be due; the library
    // without the export is what keeps it away.
    const std::wstring library = ProgramFolder() + L"StoreWithoutIsBaseEmpty.dll";
    UnLoadConvologStore();
    SetDBLibPath(library);
    LoadConvologStore();
    ASSERT_TRUE(IsStoreLoaded());
    auto params = Params();
    // The thread must be given the library bound above, because Params names the ordinary one.
    params->storeLibraryPath = library;
    mThread.Open(std::move(params));
    ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr; }));
    EXPECT_EQ(nullptr, FindDialog(L"Convolog"));
}

TEST_F(HistoryThreadTest, ClosingWhileTheImportQuestionIsOpenEndsTheThreadWithoutAWindow)
{
    mThread.Open(Params());
    ASSERT_TRUE(WaitFor([] { return FindDialog(L"Convolog") != nullptr; }));
    // The time limit shows that Close ends the open question itself and does not wait for somebody
    // to answer it.
    const ULONGLONG start = GetTickCount64();
    mThread.Close();
    EXPECT_LT(GetTickCount64() - start, 3000u);
    EXPECT_FALSE(mThread.IsAlive());
    EXPECT_EQ(nullptr, FindDialog(L"Convolog"));
    EXPECT_EQ(nullptr, FindFrame());
    EXPECT_EQ(nullptr, g_historyWindow.load());
}

TEST_F(HistoryThreadTest, ASecondOpeningBringsTheOpenWindowBackAndChangesNothingElse)
{
    StoreOneMessage();
    mThread.Open(Params({L"alice", L"me"}));
    HWND frame = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (frame = FindFrame()) != nullptr && IsWindowVisible(frame); }));
    // Minimised first, so that the second opening has a visible effect to wait for.
    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(frame));

    mThread.Open(Params({L"bob"}));
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(frame); }));
    EXPECT_EQ(frame, FindFrame());
    // If another window of the class follows frame, the right side becomes null and the comparison
    // fails.
    EXPECT_EQ(frame, FindWindowExW(nullptr, frame, L"ConvologHistoryWindow", nullptr) ? nullptr : frame);
    // The first opening asked for alice and "me", and the own handle is left out beside others.
    // The second opening's bob must not appear.
    EXPECT_EQ((std::vector<std::wstring>{L"alice"}), g_historyWindow.load()->namesToShow());
}

// Holds the thread of a window at the window's last message, after its
// frame has gone from the screen and before its thread ends, until released.
class HeldAtTheLastMessage {
public:
    explicit HeldAtTheLastMessage(HWND window) : mWindow(window)
    {
        // A hook procedure gets no pointer to an object, so it finds this one through the static
        // member; one instance at a time is the limit. It is set before the hook, which may run at
        // once.
        sHeld = this;
        // Limited to the window's own thread, so the wait inside the hook stops that thread and
        // not the test's.
        mHook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetWindowThreadProcessId(window, nullptr));
    }
    ~HeldAtTheLastMessage()
    {
        // Released first, so that a test which fails early does not leave the window's thread
        // waiting in the hook.
        Release();
        UnhookWindowsHookEx(mHook);
        sHeld = nullptr;
    }
    bool WaitUntilHeld() { return WaitFor([this] { return mReached.load(); }, 60000); }
    void Release() { SetEvent(mRelease.get()); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_NCDESTROY is the last message a window gets, and this kind of hook runs before the
        // window procedure sees it. The thread therefore stops with its final clean-up still to
        // do.
        if (code == HC_ACTION && sHeld && sent->hwnd == sHeld->mWindow && sent->message == WM_NCDESTROY) {
            // Set before the wait, or WaitUntilHeld could not learn that the thread has arrived.
            sHeld->mReached = true;
            WaitForSingleObject(sHeld->mRelease.get(), INFINITE);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HeldAtTheLastMessage* sHeld = nullptr;
    HWND mWindow;
    HHOOK mHook = nullptr;
    // Manual-reset: once set it stays set, so Release may come before the hook waits, and may come
    // twice, as it does when the destructor follows a release by the test.
    ScopedHandle mRelease{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> mReached{false};
};

TEST_F(HistoryThreadTest, AnOpeningWhileTheClosedWindowsThreadEndsOpensANewWindow)
{
    StoreOneMessage();
    mThread.Open(Params({L"alice"}));
    HWND closed = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (closed = FindFrame()) != nullptr && IsWindowVisible(closed); }));
    {
        HeldAtTheLastMessage held(closed);
        PostMessageW(closed, WM_CLOSE, 0, 0);
        ASSERT_TRUE(held.WaitUntilHeld());
        // The state under test: the window is on its way out, yet its thread still counts as
        // running.
        ASSERT_TRUE(mThread.IsAlive());
        // The thread goes on once the opening has looked at it, or once the opening waits for it.
        std::atomic<bool> opened{false};
        // Open may wait for the old thread to end, and with that thread held here it could not
        // return. Another thread therefore releases it, once Open has returned or after 1000 ms at
        // the latest.
        std::thread releaser([&] {
            WaitFor([&] { return opened.load(); }, 1000);
            held.Release();
        });
        mThread.Open(Params({L"alice"}));
        opened = true;
        releaser.join();
    }
    HWND frame = nullptr;
    // Comparing with closed makes sure that this is a new window and not the old one still being
    // found.
    EXPECT_TRUE(WaitFor([&] { return (frame = FindFrame()) != nullptr && frame != closed && IsWindowVisible(frame); },
                        60000))
        << "the opening was lost with the closed window";
}

TEST_F(HistoryThreadTest, MessagesArrivingWhileTheWindowClosesAreDroppedSafely)
{
    StoreOneMessage();
    for (int round = 0; round < 3; ++round) {
        mThread.Open(Params({L"alice"}));
        ASSERT_TRUE(WaitFor([] { return FindFrame() != nullptr; }));
        std::atomic<bool> stop{false};
        // Plays the part of the recording side: it delivers a message about every millisecond, on
        // a thread of its own.
        std::thread recorder([&] {
            HistoryRow row;
            row.body = L"live";
            while (!stop) {
                UpdateMessages(L"#me/$alice;1", true, {L"alice", L"me"}, row);
                Sleep(1);
            }
        });
        Sleep(50);
        mThread.Close();
        // Set after Close has returned, so messages keep coming before, during and after the
        // closing.
        stop = true;
        recorder.join();
        EXPECT_EQ(nullptr, g_historyWindow.load());
        EXPECT_FALSE(HistoryWindowLink::PostNewMessage(std::make_unique<RecordedMessage>()));
    }
}

TEST_F(HistoryThreadTest, AStoredMessageReachesUpdateMessagesOnlyWhileTheThreadRuns)
{
    StoreOneMessage();
    // Logs just the one call, so a trace of UpdateMessages found in the text comes from that call.
    // The last check relies on each StartLog beginning without the earlier text, which holds the
    // line from the open window.
    auto traced = [this] {
        StartLog();
        mThread.MessageRecorded({L"#me/$alice;1", true, {L"alice", L"me"}, HistoryRow()});
        return EndLog().find("Function: UpdateMessages") != std::string::npos;
    };
    EXPECT_FALSE(traced()) << "no thread yet";
    mThread.Open(Params({L"alice"}));
    HWND frame = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (frame = FindFrame()) != nullptr; }));
    EXPECT_TRUE(traced()) << "the window is open";
    PostMessageW(frame, WM_CLOSE, 0, 0);
    // Waits for the thread to end and not just for the frame to go, because the thread is what
    // decides whether a message is passed on.
    ASSERT_TRUE(WaitFor([this] { return !mThread.IsAlive(); }));
    EXPECT_FALSE(traced()) << "the user closed the window and its thread ended";
}

TEST_F(HistoryThreadTest, AnUnreadableThreadHandleIsLoggedWhenAMessageIsStoredButNotWhenClosing)
{
    struct Case {
        const char* call;
        std::function<void(HistoryWindowThread&)> run;
        bool logged;
    };
    const Case cases[] = {
        {"Close", [](HistoryWindowThread& thread) { thread.Close(); }, false},
        {"MessageRecorded",
         [](HistoryWindowThread& thread) { thread.MessageRecorded({L"#me/$alice;1", true, {L"alice"}, HistoryRow()}); },
         true},
    };
    for (const Case& c : cases) {
        UnreadableThread thread;
        StartLog();
        c.run(thread);
        const std::string log = EndLog();
        EXPECT_EQ(c.logged, log.find("GetExitCodeThread error code = ") != std::string::npos) << c.call;
        // In both cases UpdateMessages is not reached: a thread whose state cannot be read is
        // treated as one that is not running.
        EXPECT_EQ(std::string::npos, log.find("Function: UpdateMessages")) << c.call;
    }
}

TEST_F(HistoryThreadTest, AMessageOfAChatTheStoreDoesNotKnowIsReportedWithoutALineEnd)
{
    StoreOneMessage();
    mThread.Open(Params({L"alice"}));
    ASSERT_TRUE(WaitFor([] { return g_historyWindow.load() != nullptr && IsWindowVisible(FindFrame()); }));
    StartLog();
    // StoreOneMessage has stored chat number 1 of alice, so number 9 is unknown to the store.
    mThread.MessageRecorded({L"#me/$alice;9", false, {L"alice", L"me"}, HistoryRow()});
    const std::string report = "UpdateMessages error. Chat not founded: '#me/$alice;9'";
    // The report may be written after MessageRecorded has returned, so the open log is polled for
    // it.
    EXPECT_TRUE(WaitFor([&] { return Log().find(report) != std::string::npos; }));
    // Log takes out each "\r", so a line end of either form directly after the report would be
    // found here.
    EXPECT_EQ(std::string::npos, EndLog().find(report + "\n"));
}

}  // namespace
