// The message loop's filters and idle handlers, and the module's loop registry.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include <atlapp.h>

#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Checks the order in which a WTL message loop filters, dispatches and goes idle, and how the
// module keeps one loop per thread. Filters, window and idle handler write to one global log,
// which the tests compare whole, so a missing or extra step shows as well as a wrong order. The
// idle handler posts the quit message with code 5, which makes Run return.
const UINT kFirstOnly = WM_USER + 10;
const UINT kSecondOnly = WM_USER + 11;
const UINT kNobody = WM_USER + 12;

std::vector<std::string> g_log;

class NamedFilter : public CMessageFilter {
public:
    NamedFilter(std::string name, UINT takes) : mName(std::move(name)), mTakes(takes) {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Messages below WM_USER pass without a log entry, so paints and mouse moves cannot
        // disturb the expected list.
        if (pMsg->message < WM_USER) return FALSE;
        g_log.push_back(mName + ":" + std::to_string(pMsg->message - WM_USER));
        // TRUE takes the message: older filters are not asked and the window does not get it.
        return pMsg->message == mTakes;
    }

private:
    std::string mName;
    UINT mTakes;
};

class LoggingWindow : public CWindowImpl<LoggingWindow> {
public:
    BEGIN_MSG_MAP(LoggingWindow)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_RANGE_HANDLER(WM_USER, WM_USER + 100, OnUser)
    END_MSG_MAP()
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&) { g_log.push_back("mousemove"); return 0; }
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
        // A window timer repeats until it is killed, and a second tick would add to the log.
        KillTimer(wParam);
        g_log.push_back("timer");
        return 0;
    }
    LRESULT OnUser(UINT uMsg, WPARAM, LPARAM, BOOL&) {
        g_log.push_back("dispatched:" + std::to_string(uMsg - WM_USER));
        return 0;
    }
};

// First idle: a mouse move (which must not bring idle back) and a timer (which must).
class ScriptedIdle : public CIdleHandler {
public:
    explicit ScriptedIdle(LoggingWindow& window) : mWindow(window) {}
    BOOL OnIdle() override {
        ++calls;
        g_log.push_back("idle");
        if (calls == 1) {
            mWindow.PostMessage(WM_MOUSEMOVE);
            mWindow.SetTimer(1, 50);
        } else {
            PostQuitMessage(5);
        }
        // FALSE asks for no further idle call until another message brings idle back.
        return FALSE;
    }
    // Public so that a test can start it at 1 and go straight to quitting.
    int calls = 0;

private:
    LoggingWindow& mWindow;
};

class MessageLoopTest : public WindowTest {
protected:
    void SetUp() override {
        g_log.clear();
        window.Create(mHost);
        PumpMessages();
    }
    LoggingWindow window;
};

TEST_F(MessageLoopTest, NewestFilterFirstAndTheFirstThatTakesTheMessageSwallowsIt) {
    CMessageLoop loop;
    NamedFilter older("older", kSecondOnly);
    NamedFilter newer("newer", kFirstOnly);
    loop.AddMessageFilter(&older);
    loop.AddMessageFilter(&newer);
    ScriptedIdle idle(window);
    idle.calls = 1;  // quit at the first idle
    loop.AddIdleHandler(&idle);

    window.PostMessage(kFirstOnly);
    window.PostMessage(kSecondOnly);
    window.PostMessage(kNobody);
    EXPECT_EQ(loop.Run(), 5);
    // The newer filter takes 10, the older one takes 11 after the newer let it pass, and 12 passes
    // both and is dispatched.
    EXPECT_EQ(g_log, (std::vector<std::string>{ "newer:10", "newer:11", "older:11", "newer:12", "older:12",
                                                "dispatched:12", "idle" }));
}

TEST_F(MessageLoopTest, IdleRunsWhenTheQueueEmptiesAndMouseMovesDoNotBringItBack) {
    CMessageLoop loop;
    ScriptedIdle idle(window);
    loop.AddIdleHandler(&idle);
    EXPECT_EQ(loop.Run(), 5);
    // An "idle" between "mousemove" and "timer" would mean that the mouse move had started idle
    // work again.
    EXPECT_EQ(g_log, (std::vector<std::string>{ "idle", "mousemove", "timer", "idle" }));
    EXPECT_TRUE(loop.RemoveIdleHandler(&idle));
    EXPECT_FALSE(loop.RemoveIdleHandler(&idle));
}

TEST(AppModuleTest, RegistersOneLoopPerThreadAndFindsItFromOtherThreads) {
    CAppModule module;
    module.Init(nullptr, GetModuleHandleW(nullptr));
    CMessageLoop mine;
    CMessageLoop second;
    EXPECT_TRUE(module.AddMessageLoop(&mine));
    EXPECT_FALSE(module.AddMessageLoop(&second));
    EXPECT_EQ(module.GetMessageLoop(), &mine);

    const DWORD thisThread = GetCurrentThreadId();
    CMessageLoop* seenElsewhere = nullptr;
    // Starts non-null, so the null checked below must have been written by the thread.
    CMessageLoop* otherThreadsOwn = &second;
    // The thread is joined in the same statement, so both results are written before they are
    // read.
    std::thread([&] {
        seenElsewhere = module.GetMessageLoop(thisThread);
        otherThreadsOwn = module.GetMessageLoop();
    }).join();
    EXPECT_EQ(seenElsewhere, &mine);
    EXPECT_EQ(otherThreadsOwn, nullptr);

    // Removes the calling thread's loop, so it must run on the thread that added it.
    EXPECT_TRUE(module.RemoveMessageLoop());
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    module.Term();
}

}  // namespace
