// The bitmap button's hover, pressed state and click reporting.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include <atlctrls.h>
#include <atlctrlx.h>

#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Sends mouse and key messages straight to a WTL bitmap button and checks its hover flag, pressed
// flag, capture and clicks. The parent window logs the id of each BN_CLICKED, which tells a real
// click from a mere change of state. SetUp creates an ordinary button and then subclasses it, so
// the object takes over an existing window.
class ClickCounter : public CWindowImpl<ClickCounter> {
public:
    std::vector<int> clicks;
    BEGIN_MSG_MAP(ClickCounter)
        COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
    END_MSG_MAP()
    LRESULT OnClicked(WORD, WORD id, HWND, BOOL&) {
        clicks.push_back(id);
        return 0;
    }
};

class BitmapButtonTest : public WindowTest {
protected:
    void SetUp() override {
        parent.Create(mHost, nullptr, nullptr, WS_CHILD | WS_VISIBLE);
        parent.MoveWindow(0, 0, 200, 100);
        RECT at = { 10, 10, 42, 34 };
        // The temporary wrapper does not own the window, so the button lives on after this
        // statement.
        HWND hWnd = CButton().Create(WC_BUTTONW, parent, at, L" ", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 1001U);
        ASSERT_TRUE(button.SubclassWindow(hWnd));
    }
    CBitmapButton button{ BMPBTN_HOVER | BMPBTN_AUTO3D_SINGLE };
    ClickCounter parent;
};

TEST_F(BitmapButtonTest, ReleaseOverTheButtonClicksAndReleaseOutsideDoesNot) {
    EXPECT_TRUE(button.GetStyle() & BS_OWNERDRAW);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.m_fMouseOver);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.m_fPressed);
    EXPECT_EQ(CWindow::GetCapture(), button.m_hWnd);
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(parent.clicks, (std::vector<int>{ 1001 }));
    EXPECT_FALSE(button.m_fPressed);

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The button is 32 pixels wide (10 to 42), so x = 100 lies outside it, and capture still
    // brings the message here.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 5));
    EXPECT_FALSE(button.m_fPressed) << "dragged off the button";
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    // The one click is the earlier release inside the button.
    EXPECT_EQ(parent.clicks.size(), 1u);

    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.m_fMouseOver);
}

TEST_F(BitmapButtonTest, SpaceBarIsLeftToTheMouseInHoverMode) {
    button.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(button.m_fPressed);
    // The second argument is the mask, so this clears the hover bit and keeps the other styles.
    button.SetBitmapButtonExtendedStyle(0, BMPBTN_HOVER);
    button.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(button.m_fPressed);
    button.SendMessage(WM_KEYUP, VK_SPACE);
    EXPECT_FALSE(button.m_fPressed);
}

}  // namespace
