// A minute of recording under load: the simulated client delivers a message
// every 50 ms (in chats the grid shows and in others, a call now and then)
// while a driver thread works the history window through its actions. At
// the end the store is sound, holds every kept message exactly once, and the
// grid shows every message of all contacts once.
#include "GridTestAccess.h"
#include "RecordingFixture.h"
#include "WindowWaits.h"

#include "skype/EventsHandler.h"
#include "skype/HistoryThreadParams.h"
#include "skype/SkypeInfo.h"
#include "window/CHistoryWindow.h"
#include "window/HistoryThread.h"

#include "GridResources.h"
#include "WindowResources.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

constexpr ULONGLONG kSoakMilliseconds = 60000;
constexpr DWORD kDeliveryMilliseconds = 50;
// What the window, the client or a thread does takes at most this long even
// on a busy machine; longer is a hang.
constexpr DWORD kHangMilliseconds = 30000;

HWND FindFrame() { return FindProcessWindow(L"ConvologHistoryWindow"); }

// Runs a task on the thread of a window of this process, from any other
// thread: a hook on that thread sees the sent message before the window does.
const UINT kRunTask = RegisterWindowMessageW(L"ConvologSoakRunTask");

LRESULT CALLBACK RunTaskHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == kRunTask)
        (*reinterpret_cast<std::function<void()>*>(sent->lParam))();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// False when the window is gone or did not run the task within the time: a hang.
bool OnWindowThread(HWND window, std::function<void()> task, UINT milliseconds = kHangMilliseconds)
{
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread == 0)
        return false;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RunTaskHook, nullptr, thread);
    if (hook == nullptr)
        return false;
    // Kept alive past a time-out: the window may still run it later.
    auto* kept = new std::function<void()>(std::move(task));
    DWORD_PTR result = 0;
    const bool done = SendMessageTimeoutW(window, kRunTask, 0, reinterpret_cast<LPARAM>(kept), SMTO_NORMAL,
                                          milliseconds, &result) != 0;
    UnhookWindowsHookEx(hook);
    if (done)
        delete kept;
    return done;
}

// What the client delivered, by body, and whether the driver deleted it.
class Ledger {
public:
    void Delivered(const std::wstring& body)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mKept[body] = true;
    }
    void Deleted(const std::wstring& body)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mKept[body] = false;
    }
    std::map<std::wstring, bool> Entries()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mKept;
    }

private:
    std::mutex mMutex;
    std::map<std::wstring, bool> mKept;
};

class SoakTest : public RecordingFixture {
protected:
    // The chats the client delivers into, in turn; carol's is the one deleted whole.
    struct Chat {
        const wchar_t* name;
        const wchar_t* from;
    };
    static constexpr Chat kChats[] = {
        {L"#me/$alice", L"alice"}, {L"#me/$group", L"bob"}, {L"#me/$bob", L"bob"},
        {L"#me/$alice", L"me"},    {L"#me/$carol", L"carol"},
    };

    void SetUp() override
    {
        RecordingFixture::SetUp();
        SetUpClient();
        const wchar_t* bob[] = {L"me", L"bob"};
        SkypeDriver_AddChat(L"#me/$bob", bob, 2);
        const wchar_t* carol[] = {L"me", L"carol"};
        SkypeDriver_AddChat(L"#me/$carol", carol, 2);
        CreatePlugin();
        // Deleting asks nothing, as after "Don't ask again".
        WritePrivateProfileStringW(L"RemoveMessage", L"Show", L"0",
                                   (ProfileFolder() + L"HistoryApplicationSettings.ini").c_str());
    }

    // One delivery on the recording thread: a message, or now and then a call.
    void DeliverNext()
    {
        ++mTick;
        if (mTick % 40 == 0) {
            EndCall(mTick, L"bob", 1, mTick % 300, 7);
            ++mCalls;
            return;
        }
        const Chat& chat = kChats[mTick % (sizeof(kChats) / sizeof(kChats[0]))];
        if (mHoldCarol && wcscmp(chat.from, L"carol") == 0)
            return;
        const std::wstring body = L"soak " + std::to_wstring(mTick) + L" from " + chat.from;
        mLedger.Delivered(body);
        Receive(chat.name, mTick, chat.from, body.c_str(), wcscmp(chat.from, L"me") == 0 ? 1 : 3);
    }

    // The recording thread: deliveries on a 50 ms beat, and the openings the driver asks for.
    void Record(ULONGLONG milliseconds)
    {
        const ULONGLONG start = GetTickCount64();
        for (ULONGLONG beat = start; GetTickCount64() - start < milliseconds; beat += kDeliveryMilliseconds) {
            DeliverNext();
            mCarolHeld = mHoldCarol.load();
            if (mOpenRequested.exchange(false))
                Open();
            const ULONGLONG now = GetTickCount64();
            if (now < beat + kDeliveryMilliseconds)
                Sleep(static_cast<DWORD>(beat + kDeliveryMilliseconds - now));
        }
    }

    void Open()
    {
        int allContacts = 0;
        EXPECT_EQ(S_OK, mPlugin->Open(&allContacts));
    }

    // Driver steps, on the driver thread. Each returns false once the window failed it.
    HWND WaitForWindow()
    {
        HWND frame = nullptr;
        if (!WaitFor([&] { return (frame = FindFrame()) != nullptr && IsWindowVisible(frame); }, kHangMilliseconds))
            return nullptr;
        return frame;
    }
    bool WaitForLoad(HWND frame)
    {
        HWND progress = nullptr;
        if (!OnWindowThread(frame, [&] { progress = g_historyWindow.load()->progressBar(); }))
            return false;
        return WaitFor([&] { return !IsWindowVisible(progress); }, kHangMilliseconds) &&
               OnWindowThread(frame, [] { PumpWaitingMessages(); });
    }
    bool Select(HWND frame, std::vector<std::wstring> handles)
    {
        const SkypeInfo* contacts = g_plugin->handler()->threadParams().contacts;
        return OnWindowThread(frame,
                              [&] { g_historyWindow.load()->navigation().SelectUsers(contacts->GetTreeKeys(handles)); }) &&
               WaitForLoad(frame);
    }
    bool Scroll(HWND frame)
    {
        HWND grid = nullptr;
        if (!OnWindowThread(frame, [&] { grid = g_historyWindow.load()->grid(); }))
            return false;
        for (int request : {SB_TOP, SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_BOTTOM}) {
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(grid, WM_VSCROLL, request, 0, SMTO_NORMAL, kHangMilliseconds, &result))
                return false;
            Sleep(100);
        }
        return true;
    }
    bool Filter(HWND frame, const wchar_t* text)
    {
        return OnWindowThread(frame, [&] {
            CHistoryWindow& window = *g_historyWindow.load();
            if (!IsWindowVisible(window.filterBar()))
                window.SendMessageW(WM_COMMAND, ID_FILTER, 0);
            SetDlgItemTextW(window.filterBar(), IDC_BAR_TEXT, text);
            window.SendMessageW(UM_FILTER_CHANGED, 0, 0);
        });
    }
    // The rows shown, live appends included, hold each message once.
    bool ShowsEachMessageOnce(HWND frame)
    {
        std::multiset<int64_t> ids;
        GridBodies(frame, ids);
        for (int64_t id : ids)
            if (ids.count(id) != 1) {
                mDriverFailure = "the grid shows message " + std::to_string(id) + " more than once";
                return false;
            }
        return true;
    }
    // Marks a message in the middle of the grid.
    bool AddBookmark(HWND frame)
    {
        return OnWindowThread(frame, [&] {
            CHistoryWindow& window = *g_historyWindow.load();
            _DG_LIST& list = GridList(window.dataGrid());
            if (list.GetRowCount() == 0)
                return;
            const int row = list.GetRowCount() / 2;
            list.SelectOnlyRow(row);
            mBookmarked.insert(list.RowAt(row)->body);
            window.SendMessageW(UM_ADD_BOOKMARK, 0, 0);
        });
    }
    // Deletes one recorded message, not a bookmarked one, from the grid.
    bool DeleteMessage(HWND frame, int fromEnd)
    {
        return OnWindowThread(frame, [&] {
            CHistoryWindow& window = *g_historyWindow.load();
            _DG_LIST& list = GridList(window.dataGrid());
            for (int row = list.GetRowCount() - 1 - fromEnd; row >= 0; --row) {
                const std::wstring body = list.RowAt(row)->body;
                if (body.rfind(L"soak ", 0) != 0 || mBookmarked.count(body))
                    continue;
                list.SelectOnlyRow(row);
                mLedger.Deleted(body);
                window.dataGrid().SendMessageW(WM_COMMAND, ID_GRID_DELETE, 0);
                return;
            }
        });
    }
    // Deletes every chat with carol while the client holds back her messages:
    // what she sent before is gone, what she sends after is kept.
    bool DeleteCarol(HWND frame)
    {
        mHoldCarol = true;
        if (!WaitFor([&] { return mCarolHeld.load(); }, kHangMilliseconds))
            return false;
        for (const auto& entry : mLedger.Entries())
            if (entry.first.find(L" from carol") != std::wstring::npos)
                mLedger.Deleted(entry.first);
        bool done = Select(frame, {L"carol"}) && OnWindowThread(frame, [] {
            g_historyWindow.load()->navigation().SendMessageW(UM_DELETE_USERS_MESSAGES, 0, 0);
        }) && WaitForLoad(frame);
        mHoldCarol = false;
        return done;
    }
    bool CloseAndReopen(HWND frame)
    {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        if (!WaitFor([] { return FindFrame() == nullptr; }, kHangMilliseconds))
            return false;
        mOpenRequested = true;
        return true;
    }

    // The driver thread: the window's actions in turn until told to stop.
    void Drive()
    {
        DriveRounds();
        mDriverDone = true;
    }
    void DriveRounds()
    {
        for (int round = 0; !mStop; ++round) {
            HWND frame = nullptr;
            const std::pair<const char*, std::function<bool()>> steps[] = {
                {"showing", [&] { return (frame = WaitForWindow()) != nullptr; }},
                {"loading", [&] { return WaitForLoad(frame); }},
                {"selecting alice",
                 [&] { return Select(frame, {L"alice"}) && Scroll(frame) && ShowsEachMessageOnce(frame); }},
                {"filtering", [&] { return Filter(frame, L"from me") && Scroll(frame) && Filter(frame, L""); }},
                {"bookmarking", [&] { return AddBookmark(frame); }},
                {"deleting", [&] { return DeleteMessage(frame, 0) && DeleteMessage(frame, 3); }},
                {"selecting alice and bob", [&] { return Select(frame, {L"alice", L"bob"}) && Scroll(frame); }},
                {"deleting carol", [&] { return round % 2 != 0 || DeleteCarol(frame); }},
                {"closing", [&] { return CloseAndReopen(frame); }},
            };
            for (const auto& step : steps)
                if (!step.second()) {
                    if (mDriverFailure.empty())
                        mDriverFailure = "the history window stopped answering in round " + std::to_string(round) +
                                         ", " + step.first;
                    return;
                }
            ++mRounds;
        }
    }

    std::multiset<std::wstring> GridBodies(HWND frame, std::multiset<int64_t>& ids)
    {
        std::multiset<std::wstring> bodies;
        EXPECT_TRUE(OnWindowThread(frame, [&] {
            _DG_LIST& list = GridList(g_historyWindow.load()->dataGrid());
            for (int row = 0; row < list.GetRowCount(); ++row) {
                ids.insert(list.RowAt(row)->messageId);
                bodies.insert(list.RowAt(row)->body);
            }
        }));
        return bodies;
    }

    long mTick = 0;
    int mCalls = 0;
    Ledger mLedger;
    std::set<std::wstring> mBookmarked;  // on the window's thread only
    std::atomic<bool> mHoldCarol{false};
    std::atomic<bool> mCarolHeld{false};
    std::atomic<bool> mOpenRequested{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mDriverDone{false};
    std::atomic<int> mRounds{0};
    std::string mDriverFailure;
};

constexpr SoakTest::Chat SoakTest::kChats[];

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST_F(SoakTest, AMinuteOfRecordingWhileTheWindowIsWorkedLosesAndDoublesNothing)
{
    Record(1000);  // the history holds messages: no import question
    Open();
    std::thread driver([this] { Drive(); });
    Record(kSoakMilliseconds);
    mStop = true;
    // The driver ends its round while the client keeps delivering; each of its waits has a cap.
    while (!mDriverDone)
        Record(kDeliveryMilliseconds * 4);
    driver.join();
    EXPECT_EQ("", mDriverFailure);
    EXPECT_GE(mRounds.load(), 2) << "the driver worked the window through its actions more than once";
    ASSERT_TRUE(SkypeDriver_WaitForEvents(kHangMilliseconds));

    // Every delivered message that was not deleted is stored exactly once.
    auto db = Database();
    EXPECT_EQ((std::vector<std::string>{"ok"}), db->Rows("pragma integrity_check"));
    std::map<std::string, int64_t> stored;
    for (const std::string& row : db->Rows("select body, count(*) from messages where body like 'soak %' group by body")) {
        const size_t bar = row.rfind('|');
        stored[row.substr(0, bar)] = std::stoll(row.substr(bar + 1));
    }
    int kept = 0, deleted = 0;
    for (const auto& entry : mLedger.Entries()) {
        const std::string body = Narrow(entry.first);
        if (entry.second) {
            ++kept;
            EXPECT_EQ(1, stored.count(body) ? stored[body] : 0) << body;
        } else {
            ++deleted;
            EXPECT_EQ(0u, stored.count(body)) << body << " was deleted";
        }
    }
    EXPECT_EQ(static_cast<size_t>(kept), stored.size()) << "no message the client did not deliver";
    EXPECT_GT(deleted, 10);
    printf("%d rounds, %d messages kept, %d deleted, %d calls\n", mRounds.load(), kept, deleted, mCalls);
    EXPECT_EQ(mCalls, db->Int("select count(*) from messages where body like 'Call to bob%'"));

    // The grid showing all contacts shows each stored message once.
    Open();
    HWND frame = WaitForWindow();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitForLoad(frame));
    const SkypeInfo* contacts = g_plugin->handler()->threadParams().contacts;
    ASSERT_TRUE(Select(frame, contacts->GetUserHandles()));
    Record(2000);  // appended live to the rows shown
    ASSERT_TRUE(OnWindowThread(frame, [] { PumpWaitingMessages(); }));
    db = Database();
    std::multiset<int64_t> ids;
    const std::multiset<std::wstring> bodies = GridBodies(frame, ids);
    const std::vector<std::string> storedIds = db->Rows("select id from messages order by id");
    std::multiset<int64_t> expectedIds;
    for (const std::string& id : storedIds)
        expectedIds.insert(std::stoll(id));
    EXPECT_EQ(expectedIds, ids);
    for (const auto& entry : mLedger.Entries())
        EXPECT_EQ(entry.second ? 1u : 0u, bodies.count(entry.first)) << Narrow(entry.first);

    // The process is alive and answers: the window closes.
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([] { return FindFrame() == nullptr; }, kHangMilliseconds));
}

TEST_F(SoakTest, AMessageStoredJustBeforeALoadReadsItsChatShowsOnce)
{
    Record(200);
    Open();
    HWND frame = WaitForWindow();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitForLoad(frame));
    // The window's thread waits until the message is stored and posted to it,
    // then loads alice's chats: the post arrives after the rows that hold it.
    std::atomic<bool> waiting{false}, stored{false};
    const std::vector<std::wstring> alice = g_plugin->handler()->threadParams().contacts->GetTreeKeys({L"alice"});
    std::thread loader([&] {
        EXPECT_TRUE(OnWindowThread(frame, [&] {
            waiting = true;
            while (!stored)
                Sleep(10);
            g_historyWindow.load()->navigation().SelectUsers(alice);
        }));
    });
    EXPECT_TRUE(WaitFor([&] { return waiting.load(); }, kHangMilliseconds));
    Receive(L"#me/$alice", 99999, L"alice", L"stored before the load", 3);
    stored = true;
    loader.join();
    ASSERT_TRUE(WaitForLoad(frame));
    std::multiset<int64_t> ids;
    EXPECT_EQ(1u, GridBodies(frame, ids).count(L"stored before the load"));
}

}  // namespace
