// Message maps, binding, reflection and subclassing, in real windows.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <atlwin.h>
#include <atlctrls.h>

#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Checks ATL message maps in real windows: chaining, binding of object and window, reflection of
// notifications, custom draw, subclassing and superclassing. The helper windows log the handlers
// that ran and return distinctive numbers, so a test can tell which handler's answer came back. A
// handler that clears bHandled passes the message on, and its return value is dropped. Most
// helpers rely on that to let the next map entry or the default procedure work. Reflection goes
// through the parent, which hands a notification to the child that sent it and deals only with
// what the child leaves.
const UINT kProbe = WM_USER + 1;

class ChainBase {
public:
    // MapWindow inherits this log and writes to it too, so it shows the order across both classes.
    std::vector<std::string> calls;

    BEGIN_MSG_MAP(ChainBase)
        MESSAGE_HANDLER(kProbe, OnMain)
        ALT_MSG_MAP(1)
        MESSAGE_HANDLER(kProbe, OnAlternate)
    END_MSG_MAP()

    LRESULT OnMain(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        calls.push_back("base");
        // With wParam 1 the answer 10 stands; with another value the message goes on to the
        // default procedure.
        bHandled = wParam == 1;
        return 10;
    }
    LRESULT OnAlternate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        calls.push_back("alternate");
        // The 20 is dropped because the message counts as not handled.
        bHandled = FALSE;
        return 20;
    }
};

// For the probe message the map tries its own handler, then the base's alternate map 1, then the
// base's main map. Each step is reached because the one before it cleared bHandled.
class MapWindow : public CWindowImpl<MapWindow>, public ChainBase {
public:
    DECLARE_WND_CLASS(L"ConvologTestMapWindow")

    HWND createdWith = nullptr;
    bool boundAtNcCreate = false;
    int finalMessages = 0;
    HWND finalHandle = nullptr;
    bool destroyInHandler = false;

    BEGIN_MSG_MAP(MapWindow)
        MESSAGE_HANDLER(WM_NCCREATE, OnNcCreate)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
        MESSAGE_HANDLER(kProbe, OnFirst)
        CHAIN_MSG_MAP_ALT(ChainBase, 1)
        CHAIN_MSG_MAP(ChainBase)
    END_MSG_MAP()

    LRESULT OnNcCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        boundAtNcCreate = m_hWnd != nullptr;
        // The default procedure has to answer WM_NCCREATE: a final 0 would stop the window's
        // creation.
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
        createdWith = m_hWnd;
        return 0;
    }
    // Lets the default procedure store the text.
    LRESULT OnSetText(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        calls.push_back("settext");
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnFirst(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        calls.push_back("first");
        if (destroyInHandler) {
            DestroyWindow();
            // DestroyWindow has returned, but this window is still inside the outer message, so
            // the final call has to wait until that one ends.
            calls.push_back(finalMessages == 0 ? "final-deferred" : "final-early");
        }
        bHandled = FALSE;
        return 1;
    }
    // The handle comes as an argument because m_hWnd is already cleared by then.
    void OnFinalMessage(HWND hWnd) override {
        ++finalMessages;
        finalHandle = hWnd;
    }
};

class MessageMapTest : public WindowTest {};

TEST_F(MessageMapTest, ObjectIsBoundBeforeCreateAndReleasedAfterNcDestroy) {
    MapWindow window;
    HWND hWnd = window.Create(mHost, nullptr, L"map");
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(window.boundAtNcCreate);
    EXPECT_EQ(window.createdWith, hWnd);

    ::DestroyWindow(hWnd);
    EXPECT_EQ(window.finalMessages, 1);
    EXPECT_EQ(window.finalHandle, hWnd);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, ClearedHandledFlagPassesToNextEntriesAndDefaultProcedure) {
    MapWindow window;
    window.Create(mHost);
    // OnSetText sees the text first; it can be read back because that handler left the message to
    // the default procedure.
    window.SetWindowText(L"kept by the default procedure");
    WCHAR text[64] = {};
    window.GetWindowText(text, 64);
    EXPECT_STREQ(text, L"kept by the default procedure");

    // first -> alternate map (clears) -> main chained map: handled only for wParam 1.
    window.calls.clear();
    EXPECT_EQ(window.SendMessage(kProbe, 1), 10);
    EXPECT_EQ(window.calls, (std::vector<std::string>{ "first", "alternate", "base" }));

    window.calls.clear();
    EXPECT_EQ(window.SendMessage(kProbe, 0), 0) << "nobody handled it: DefWindowProc's answer";
    EXPECT_EQ(window.calls, (std::vector<std::string>{ "first", "alternate", "base" }));
    window.DestroyWindow();
}

TEST_F(MessageMapTest, WindowDestroyedInsideHandlerEndsWhenTheMessageReturns) {
    MapWindow window;
    window.Create(mHost);
    window.destroyInHandler = true;
    window.SendMessage(kProbe, 1);
    EXPECT_EQ(window.calls.back(), "base") << "the map goes on after DestroyWindow";
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "final-deferred"), window.calls.end());
    // Exactly one final call, made after the whole map had run; the object must therefore live
    // until SendMessage returns.
    EXPECT_EQ(window.finalMessages, 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

// A tree that draws its items in red through reflected custom draw.
class RedTree : public CWindowImpl<RedTree, CTreeViewCtrl>, public CCustomDraw<RedTree> {
public:
    // The new class keeps the tree's own window procedure underneath, so whatever the map leaves
    // goes to the tree control.
    DECLARE_WND_SUPERCLASS(L"ConvologTestRedTree", CTreeViewCtrl::GetWndClassName())

    int prePaints = 0;
    int itemPrePaints = 0;

    BEGIN_MSG_MAP(RedTree)
        REFLECTED_NOTIFY_CODE_HANDLER(NM_RCLICK, OnReflectedRightClick)
        CHAIN_MSG_MAP_ALT(CCustomDraw<RedTree>, 1)
    END_MSG_MAP()

    LRESULT OnReflectedRightClick(int, LPNMHDR, BOOL&) { return 77; }
    DWORD OnPrePaint(int, LPNMCUSTOMDRAW) {
        ++prePaints;
        // Asks the control for a notification per item; without it OnItemPrePaint would not be
        // called.
        return CDRF_NOTIFYITEMDRAW;
    }
    DWORD OnItemPrePaint(int, LPNMCUSTOMDRAW draw) {
        ++itemPrePaints;
        // The tree view's structure begins with the general one, so the pointer can be cast to
        // reach the text colour.
        reinterpret_cast<LPNMTVCUSTOMDRAW>(draw)->clrText = RGB(255, 0, 0);
        // Tells the control that the drawing attributes were changed.
        return CDRF_NEWFONT;
    }
};

class ReflectingParent : public CWindowImpl<ReflectingParent> {
public:
    DECLARE_WND_CLASS(L"ConvologTestReflectingParent")

    std::vector<UINT> parentNotifications;
    std::vector<WORD> parentCommands;

    // Reflection comes first, so the handlers below hear only what the child did not take.
    BEGIN_MSG_MAP(ReflectingParent)
        REFLECT_NOTIFICATIONS()
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL&) {
        parentNotifications.push_back(reinterpret_cast<LPNMHDR>(lParam)->code);
        return 5;
    }
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&) {
        // The high word of wParam is the notification code; the low word would be the control's
        // id.
        parentCommands.push_back(HIWORD(wParam));
        return 0;
    }
};

class ReflectionTest : public WindowTest {
protected:
    void SetUp() override {
        RECT all = { 0, 0, 480, 360 };
        parent.Create(mHost, all, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
        RECT treeArea = { 10, 10, 250, 300 };
        tree.Create(parent, treeArea, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT, 0, 42U);
        HTREEITEM root = tree.InsertItem(L"Contacts", TVI_ROOT, TVI_LAST);
        tree.InsertItem(L"alice", root, TVI_LAST);
        tree.InsertItem(L"bob", root, TVI_LAST);
        tree.Expand(root);
    }
    // Carries the tree's real handle, which is how the reflection finds the child to send it back
    // to.
    NMHDR Header(UINT code) const { return NMHDR{ tree.m_hWnd, 42, code }; }

    ReflectingParent parent;
    RedTree tree;
};

TEST_F(ReflectionTest, CustomDrawRoundTripReachesTheTreeAndItsAnswerReachesTheControl) {
    tree.Invalidate();
    // Paints at once if anything is invalid, so the counters have moved before they are checked.
    tree.UpdateWindow();
    PumpMessages();
    EXPECT_GT(tree.prePaints, 0);
    EXPECT_GT(tree.itemPrePaints, 0) << "the tree asks per item only when it got CDRF_NOTIFYITEMDRAW back";
    const auto& seen = parent.parentNotifications;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<UINT>(NM_CUSTOMDRAW)), 0) << "the tree took them all";
}

TEST_F(ReflectionTest, NotificationTheChildLeavesGoesOnThroughTheParentsMap) {
    parent.parentNotifications.clear();  // the tree's own, from filling it
    NMHDR handledByChild = Header(NM_RCLICK);
    // 77 is the tree's answer, carried back through the parent; 5 below is the parent's own.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&handledByChild)), 77);
    EXPECT_TRUE(parent.parentNotifications.empty());

    NMHDR leftByChild = Header(NM_DBLCLK);
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&leftByChild)), 5);
    EXPECT_EQ(parent.parentNotifications, (std::vector<UINT>{ static_cast<UINT>(NM_DBLCLK) }));
}

TEST_F(ReflectionTest, CommandOfAPlainControlGoesOnToTheParent) {
    CButton button;
    RECT at = { 260, 10, 360, 40 };
    button.Create(WC_BUTTONW, parent, at, L"Plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 7U);
    // The plain button has no message map to take the reflected command, so the command falls
    // through to the parent's handler.
    button.Click();
    EXPECT_EQ(parent.parentCommands, (std::vector<WORD>{ BN_CLICKED }));
}

// Counts characters and lets the edit control have them.
class CountingEdit : public CWindowImpl<CountingEdit, CEdit> {
public:
    int characters = 0;
    BEGIN_MSG_MAP(CountingEdit)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
    END_MSG_MAP()
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        ++characters;
        // The edit control still has to insert the character; handling it here would leave the
        // text empty.
        bHandled = FALSE;
        return 0;
    }
};

class SubclassTest : public WindowTest {};

TEST_F(SubclassTest, TwoLayersOfSubclassingKeepTheEditWorking) {
    CEdit edit;
    RECT at = { 10, 10, 200, 34 };
    edit.Create(WC_EDITW, mHost, at, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 3U);
    CountingEdit inner;
    CountingEdit outer;
    ASSERT_TRUE(inner.SubclassWindow(edit));
    // The second layer sits on the first: a character passes outer, then inner, then the edit
    // control.
    ASSERT_TRUE(outer.SubclassWindow(edit));
    edit.SendMessage(WM_CHAR, L'o');
    edit.SendMessage(WM_CHAR, L'k');
    WCHAR text[8] = {};
    edit.GetWindowText(text, 8);
    EXPECT_STREQ(text, L"ok");
    EXPECT_EQ(inner.characters, 2);
    EXPECT_EQ(outer.characters, 2);

    // A layer can restore the old procedure only while its own is the one installed, so the layers
    // come off in reverse order.
    EXPECT_EQ(inner.UnsubclassWindow(), nullptr) << "another layer sits on top of it";
    EXPECT_EQ(outer.UnsubclassWindow(), edit.m_hWnd);
    edit.SendMessage(WM_CHAR, L'!');
    EXPECT_EQ(outer.characters, 2);
    // Inner is still attached after its refused removal and counts the third character.
    EXPECT_EQ(inner.characters, 3);
    edit.DestroyWindow();
    // Inner was still attached, so destroying the window is what clears its handle.
    EXPECT_EQ(inner.m_hWnd, nullptr);
}

class SuperButton : public CWindowImpl<SuperButton, CButton> {
public:
    DECLARE_WND_SUPERCLASS(L"ConvologTestSuperButton", CButton::GetWndClassName())
    HWND createdWith = nullptr;
    BEGIN_MSG_MAP(SuperButton)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
    END_MSG_MAP()
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        createdWith = m_hWnd;
        // The button class needs WM_CREATE for its own setup, so the message is passed on.
        bHandled = FALSE;
        return 0;
    }
};

TEST_F(SubclassTest, SuperclassedButtonIsBoundAtCreateAndStillAButton) {
    ReflectingParent parent;
    parent.Create(mHost, nullptr, nullptr, WS_CHILD | WS_VISIBLE);
    SuperButton button;
    RECT at = { 10, 10, 150, 40 };
    HWND hWnd = button.Create(parent, at, L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 9U);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(button.createdWith, hWnd);
    WCHAR className[64] = {};
    GetClassNameW(hWnd, className, 64);
    EXPECT_STREQ(className, L"ConvologTestSuperButton");

    button.Click();
    // An automatic check box checks itself when clicked, which shows that the button's own
    // procedure still runs.
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.parentCommands, (std::vector<WORD>{ BN_CLICKED }));
}

class WindowChainTest : public WindowTest {};

TEST_F(WindowChainTest, TopLevelParentFollowsParentsAndTopLevelWindowFollowsOwners) {
    CWindow popup;
    RECT at = { 100, 100, 300, 250 };
    // A popup with a parent argument is owned by that window and is not its child. The parent walk
    // therefore stops at the popup, while the owner walk goes on to the host.
    popup.Create(L"STATIC", mHost, at, L"owned", WS_POPUP | WS_VISIBLE);
    CWindow child;
    child.Create(L"STATIC", popup, nullptr, nullptr, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(child.GetTopLevelParent(), popup.m_hWnd);
    EXPECT_EQ(child.GetTopLevelWindow(), mHost.m_hWnd);

    // Centred over its owner.
    popup.CenterWindow();
    RECT owner;
    RECT centred;
    mHost.GetWindowRect(&owner);
    popup.GetWindowRect(&centred);
    // Halving whole pixels can round differently, so one pixel of difference is allowed.
    EXPECT_NEAR((centred.left + centred.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    // Destroying the popup destroys the child inside it too.
    popup.DestroyWindow();
}

}  // namespace
