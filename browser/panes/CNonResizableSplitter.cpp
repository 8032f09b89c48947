#include "panes/CNonResizableSplitter.h"

#include "panes/PanelLayout.h"

#include <ScopedGdi.h>

namespace {

const COLORREF kSplitterColour = RGB(200, 200, 200);

}  // namespace

void CNonResizableSplitter::SetResizable(bool resizable)
{
    mResizable = resizable;
    m_cxySplitBar = resizable ? PanelLayout::kSplitterBar : 0;
}

LRESULT CNonResizableSplitter::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    mPen.CreatePen(PS_SOLID, 1, kSplitterColour);
    mBrush.CreateSolidBrush(kSplitterColour);
    mResizable = true;
    // Left unhandled so that the base splitter's own WM_CREATE work still runs.
    bHandled = FALSE;
    return 0;
}

LRESULT CNonResizableSplitter::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    RECT client;
    GetClientRect(&client);
    WTL::ScopedSelectObject penInDc(dc, mPen);
    WTL::ScopedSelectObject brushInDc(dc, mBrush);
    dc.Rectangle(&client);
    return 0;
}

// Handled only while fixed, so the base class neither shows its sizing cursor nor follows the
// mouse; otherwise the message goes on to it.
LRESULT CNonResizableSplitter::OnMouseWhileFixed(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = !mResizable;
    return 0;
}

// With an owner the message ends here, so DefWindowProc makes no WM_SIZE of it; the splitter's
// rectangle must therefore be renewed by hand before the owner lays out.
LRESULT CNonResizableSplitter::OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (mOwnerPanel == nullptr) {
        bHandled = FALSE;
        return 0;
    }
    SetSplitterRect();
    if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE))
        ::SendMessageW(mOwnerPanel, WM_SIZE, SIZE_RESTORED, 0);
    return 0;
}
