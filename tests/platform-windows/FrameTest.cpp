// The frame's layout with a rebar and a status bar, and the update-UI map.
#include <windows.h>
#include <commctrl.h>

#include <atlapp.h>
#include <atlframe.h>
#include <atlctrls.h>

#include "TestResources.h"
#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Builds a real frame with a toolbar inside a rebar, a status bar and a static client, then checks
// the layout and the way command states reach the user interface. UISetCheck and UIEnable only
// store a state. Toolbar buttons take it over at UIUpdateToolBar, and popup menu items when
// WM_INITMENUPOPUP passes through the message map. The fixture opens a fresh frame for each test.
class TestFrame : public CFrameWindowImpl<TestFrame>, public CUpdateUI<TestFrame> {
public:
    // The resource id given here also supplies the window title, which the first test reads back.
    DECLARE_FRAME_WND_CLASS(L"ConvologTestFrame", IDR_SAMPLE)

    BEGIN_UPDATE_UI_MAP(TestFrame)
        UPDATE_ELEMENT(ID_SAMPLE_FIRST, UPDUI_TOOLBAR | UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_SAMPLE_SECOND, UPDUI_TOOLBAR | UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_SAMPLE_THIRD, UPDUI_TOOLBAR)
    END_UPDATE_UI_MAP()

    BEGIN_MSG_MAP(TestFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        CHAIN_MSG_MAP(CUpdateUI<TestFrame>)
        CHAIN_MSG_MAP(CFrameWindowImpl<TestFrame>)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
        toolBar = CreateSimpleToolBarCtrl(m_hWnd, IDR_SAMPLE, FALSE, ATL_SIMPLE_TOOLBAR_PANE_STYLE);
        // The rebar must exist before a band is added: this call stores it in m_hWndToolBar, where
        // AddSimpleReBarBand looks for it.
        CreateSimpleReBar(ATL_SIMPLE_REBAR_NOBORDER_STYLE);
        AddSimpleReBarBand(toolBar, nullptr, TRUE);
        CreateSimpleStatusBar(L"Ready");
        // The frame's layout sizes whatever window m_hWndClient holds, so the client has to be
        // stored there.
        m_hWndClient = client.Create(L"STATIC", m_hWnd, nullptr, L"client", WS_CHILD | WS_VISIBLE | SS_WHITERECT);
        // Without this the stored command states would not reach the toolbar's buttons.
        UIAddToolBar(toolBar);
        return 0;
    }

    CToolBarCtrl toolBar;
    CWindow client;
};

class FrameTest : public WindowTest {
protected:
    void SetUp() override {
        RECT at = { 60, 60, 660, 460 };
        frame.CreateEx(nullptr, at);
        frame.ShowWindow(SW_SHOW);
        PumpMessages();
    }
    void TearDown() override {
        // The base's teardown runs while the handle PicturedWindow returns still names a live
        // window.
        WindowTest::TearDown();
        frame.DestroyWindow();
    }
    HWND PicturedWindow() const override { return frame; }
    RECT InFrame(HWND hWnd) const {
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(nullptr, frame, reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }

    TestFrame frame;
};

TEST_F(FrameTest, TitleComesFromTheStringAndTheToolBarFromItsResource) {
    WCHAR title[64] = {};
    frame.GetWindowText(title, 64);
    EXPECT_STREQ(title, L"Window layer sample");
    // The count includes separators, such as the one at index 1.
    EXPECT_EQ(frame.toolBar.GetButtonCount(), 4);
    TBBUTTON separator = {};
    frame.toolBar.GetButton(1, &separator);
    EXPECT_TRUE(separator.fsStyle & BTNS_SEP);
}

TEST_F(FrameTest, LayoutPutsTheRebarOnTopTheStatusBarBelowAndTheClientBetween) {
    // These are outer sizes, so the expected edges come from GetClientRect and not from 500 and
    // 380.
    frame.SetWindowPos(nullptr, 0, 0, 500, 380, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT clientArea;
    frame.GetClientRect(&clientArea);
    // m_hWndToolBar holds the rebar; the toolbar itself is a band inside it.
    const RECT rebar = InFrame(frame.m_hWndToolBar);
    const RECT status = InFrame(frame.m_hWndStatusBar);
    const RECT client = InFrame(frame.m_hWndClient);
    EXPECT_EQ(rebar.top, 0);
    EXPECT_GT(rebar.bottom, 0);
    EXPECT_EQ(status.bottom, clientArea.bottom);
    EXPECT_EQ(client.top, rebar.bottom);
    EXPECT_EQ(client.bottom, status.top);
    EXPECT_EQ(client.right - client.left, clientArea.right);

    // The rebar's own change of height moves the client too.
    frame.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientArea.right, clientArea.bottom));
    ::ShowWindow(frame.m_hWndStatusBar, SW_HIDE);
    // Hiding the bar does not lay the frame out again by itself. A hidden bar takes no room, so
    // the client then reaches the bottom edge.
    frame.UpdateLayout();
    EXPECT_EQ(InFrame(frame.m_hWndClient).bottom, clientArea.bottom);
}

TEST_F(FrameTest, UpdateUiStatesReachToolBarButtonsAndPopupMenus) {
    frame.UISetCheck(ID_SAMPLE_FIRST, 1);
    frame.UIEnable(ID_SAMPLE_SECOND, FALSE);
    EXPECT_EQ(frame.UIGetState(ID_SAMPLE_FIRST), static_cast<DWORD>(UPDUI_CHECKED));
    EXPECT_FALSE(frame.toolBar.IsButtonChecked(ID_SAMPLE_FIRST)) << "toolbars change on UIUpdateToolBar only";
    frame.UIUpdateToolBar();
    EXPECT_TRUE(frame.toolBar.IsButtonChecked(ID_SAMPLE_FIRST));
    EXPECT_FALSE(frame.toolBar.IsButtonEnabled(ID_SAMPLE_SECOND));
    // This command was not touched and shows that its neighbour's state does not spill over.
    EXPECT_TRUE(frame.toolBar.IsButtonEnabled(ID_SAMPLE_THIRD));

    frame.UISetCheck(ID_SAMPLE_FIRST, 0);
    frame.UIUpdateToolBar();
    EXPECT_FALSE(frame.toolBar.IsButtonChecked(ID_SAMPLE_FIRST));

    HMENU menu = CreatePopupMenu();
    // The item starts out checked while its stored state is now unchecked, so the update has to
    // remove a mark and not just add one.
    AppendMenuW(menu, MF_STRING | MF_CHECKED, ID_SAMPLE_FIRST, L"First");
    AppendMenuW(menu, MF_STRING, ID_SAMPLE_SECOND, L"Second");
    // Stands in for opening the menu; a zero lParam says that it is not the window's system menu.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_FALSE(GetMenuState(menu, ID_SAMPLE_FIRST, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, ID_SAMPLE_SECOND, MF_BYCOMMAND) & MF_GRAYED);
    // The menu is attached to no window, so nothing else would free it.
    DestroyMenu(menu);
}

}  // namespace
