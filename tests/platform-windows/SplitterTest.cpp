// Splitter positions, clamping, proportions, single-pane mode and dragging.
#include <windows.h>

#include <atlsplit.h>

#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

class SplitterTest : public WindowTest {
protected:
    void SetUp() override {
        RECT area = { 0, 0, 400, 300 };
        splitter.Create(mHost, area, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
        left.Create(L"STATIC", splitter, nullptr, L"left", WS_CHILD | WS_VISIBLE | SS_GRAYRECT);
        right.Create(L"STATIC", splitter, nullptr, L"right", WS_CHILD | WS_VISIBLE | SS_WHITERECT);
        splitter.SetSplitterPanes(left, right);
        // Fixed sizes keep the expected numbers independent of system settings: 400 wide less a
        // bar of 4 leaves 396 for the panes, and neither pane may go below 50.
        splitter.m_cxySplitBar = 4;
        splitter.m_cxyMin = 50;
    }
    // Maps the screen rectangle to splitter coordinates, as two points, so that results can be
    // compared with splitter positions.
    RECT Pane(const CWindow& pane) const {
        RECT rc;
        pane.GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, splitter, reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    // SWP_NOMOVE makes the zero position ignored; the change of size makes the splitter lay out
    // its panes again.
    void Resize(int width) { splitter.SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER); }
    LPARAM At(int x) const { return MAKELPARAM(x, 150); }

    CSplitterWindow splitter;
    CWindow left;
    CWindow right;
};

TEST_F(SplitterTest, PositionPlacesBothPanesAroundTheBar) {
    splitter.SetSplitterPos(100);
    EXPECT_EQ(Pane(left).right, 100);
    EXPECT_EQ(Pane(right).left, 104);
    EXPECT_EQ(Pane(right).right, 400);
    splitter.SetSplitterPos();
    EXPECT_EQ(splitter.GetSplitterPos(), (400 - 4) / 2);
}

TEST_F(SplitterTest, PositionIsClampedByTheMinimumPaneSize) {
    // The highest position is 400 - 4 - 50 = 346, where the right pane is at its minimum, so 390
    // comes back as 346 and 10 as 50.
    struct Case { int asked; int kept; };
    const Case cases[] = { { 10, 50 }, { 50, 50 }, { 200, 200 }, { 346, 346 }, { 390, 346 } };
    for (const Case& c : cases) {
        splitter.SetSplitterPos(c.asked);
        EXPECT_EQ(splitter.GetSplitterPos(), c.kept) << "asked " << c.asked;
    }
}

TEST_F(SplitterTest, ProportionalPositionFollowsTheWidth) {
    splitter.SetSplitterPos(99);  // a quarter of 396
    Resize(800);
    // (800 - 4) / 4 = 199; the tolerance of 1 allows for rounding in the stored proportion.
    EXPECT_NEAR(splitter.GetSplitterPos(), 199, 1);
    Resize(400);
    EXPECT_NEAR(splitter.GetSplitterPos(), 99, 1);
}

TEST_F(SplitterTest, RightAlignedPositionKeepsTheRightPaneWidth) {
    // Without a mask the call replaces all extended styles, so the default proportional style is
    // gone too.
    splitter.SetSplitterExtendedStyle(SPLIT_RIGHTALIGNED);
    splitter.SetSplitterPos(300);
    // The pane starts at 304 and ends at 400, so 96 has to remain when the splitter grows to 600.
    const int rightWidth = Pane(right).right - Pane(right).left;
    Resize(600);
    EXPECT_EQ(Pane(right).right - Pane(right).left, rightWidth);
}

TEST_F(SplitterTest, SinglePaneModeHidesTheOtherPaneAndShowsItAgain) {
    splitter.SetSplitterPos(100);
    splitter.SetSinglePaneMode(SPLIT_PANE_RIGHT);
    EXPECT_FALSE(left.IsWindowVisible());
    EXPECT_EQ(Pane(right).left, 0);
    EXPECT_EQ(Pane(right).right, 400);
    splitter.SetSinglePaneMode(SPLIT_PANE_NONE);
    EXPECT_TRUE(left.IsWindowVisible());
    EXPECT_EQ(Pane(left).right, 100);
    EXPECT_EQ(Pane(right).left, 104);
}

TEST_F(SplitterTest, GhostDragMovesThePanesOnlyWhenTheButtonIsReleased) {
    splitter.SetSplitterPos(100);
    splitter.m_bFullDrag = false;
    // 102 lies 2 inside the bar, which spans 100 to 104. The drag keeps that offset, so a mouse at
    // 202 means position 200.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(102));
    EXPECT_EQ(CWindow::GetCapture(), splitter.m_hWnd);
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(202));
    EXPECT_EQ(splitter.GetSplitterPos(), 200);
    EXPECT_EQ(Pane(left).right, 100) << "only the ghost bar moves while dragging";
    splitter.SendMessage(WM_LBUTTONUP, 0, At(202));
    EXPECT_EQ(Pane(left).right, 200);
    EXPECT_NE(CWindow::GetCapture(), splitter.m_hWnd);
}

TEST_F(SplitterTest, DoubleClickOnTheBarCentresItAndNonInteractiveIgnoresTheMouse) {
    splitter.SetSplitterPos(100);
    splitter.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(101));
    EXPECT_EQ(splitter.GetSplitterPos(), 198);

    // The noninteractive style blocks the mouse only: the SetSplitterPos below still works.
    splitter.SetSplitterExtendedStyle(SPLIT_NONINTERACTIVE | SPLIT_PROPORTIONAL);
    splitter.SetSplitterPos(100);
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(101));
    EXPECT_NE(CWindow::GetCapture(), splitter.m_hWnd);
    splitter.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(101));
    EXPECT_EQ(splitter.GetSplitterPos(), 100);
}

// A derived splitter that paints its bar itself.
class PaintedSplitter : public CSplitterWindowImpl<PaintedSplitter, false> {
public:
    DECLARE_WND_CLASS_EX(L"ConvologTestPaintedSplitter", CS_DBLCLKS, COLOR_WINDOW)
    int barsDrawn = 0;
    // The base class calls this through the derived type, so it needs no virtual.
    // GetSplitterBarRect fails when there is no bar to show, as in single-pane mode.
    void DrawSplitterBar(CDCHandle dc) {
        ++barsDrawn;
        RECT bar;
        if (GetSplitterBarRect(&bar)) dc.FillSolidRect(&bar, RGB(0, 128, 0));
    }
};

TEST_F(SplitterTest, DerivedSplitterDrawsItsOwnBar) {
    PaintedSplitter painted;
    RECT area = { 0, 0, 200, 200 };
    painted.Create(mHost, area);
    painted.SetSplitterPos(100);
    painted.RedrawWindow();
    EXPECT_GT(painted.barsDrawn, 0);
    EXPECT_EQ(painted.GetSplitterPane(SPLIT_PANE_TOP), nullptr);
    // TearDown runs after painted has left its scope, so the window must be destroyed here while
    // its object still exists.
    painted.DestroyWindow();
}

}  // namespace
